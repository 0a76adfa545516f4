#include "runtime.h"

#include "accessibility.h"
#include "form.h"
#include "key_repeat.h"
#include "services.h"

#include <QGuiApplication>

#include <algorithm>

namespace rt {

Runtime::Runtime(Services& services)
    : services_(services)
{
    // The program ends through the runtime alone (End, or the last window unloaded),
    // never because Qt saw its last window close. Its faces are registered when a text
    // is first measured or drawn (registerFonts), once the first window is shown.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    installAccessibility();
    holdKeysWithoutRepeatedReleases();
}

void Runtime::End()
{
    const std::vector<Form*> loaded = loaded_;
    loaded_.clear();
    for (Form* form : loaded)
        form->takeDown();
    ended_ = true;
    services_.quit();
}

void Runtime::formLoaded(Form* form)
{
    ended_ = false;
    loaded_.push_back(form);
}

void Runtime::formUnloaded(Form* form)
{
    std::erase(loaded_, form);
    if (loaded_.empty()) {
        ended_ = true;
        services_.quit();
    }
}

} // namespace rt
