#pragma once

#include "fake_services.h"
#include "menu/program.h"
#include "runtime/runtime.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

// The whole program on scripted services, started at the menu.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest()
        : runtime(services)
        , program(runtime)
    {
        program.start();
    }
    ~ProgramTest() override { settle(); }

    // Lets queued events (deferred deletes, repaints) run.
    static void settle()
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The one loaded window; fails the test when there is not exactly one.
    rt::Form* loadedForm() const
    {
        const auto& loaded = runtime.loadedForms();
        EXPECT_EQ(loaded.size(), 1u);
        return loaded.size() == 1 ? loaded.front() : nullptr;
    }

    FakeServices services;
    rt::Runtime runtime;
    menu::Program program;
};

} // namespace testing_support
