/*
 * Binds a form's Timer control to a backend from the runtime's services: attach creates it and
 * starts it if running(), setEnabled starts or stops it to match, and detach or destruction hands
 * it to dispose.
 */
#include "timer.h"

#include "services.h"

#include "form.h"
#include "runtime.h"

namespace rt {

Timer::Timer(Form& form, const char* name, int intervalMs, bool enabled)
    : Control(form, name)
    , interval_(intervalMs)
    , designEnabled_(enabled)
    , enabled_(enabled)
{
}

Timer::~Timer()
{
    if (backend_)
        backend_->dispose();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // Before attach there is no backend: the new state is only kept, and attach starts from it.
    if (!backend_)
        return;
    if (running())
        backend_->start(interval_);
    else
        backend_->stop();
}

void Timer::reset() { enabled_ = designEnabled_; }

void Timer::attach(FormWindow&)
{
    backend_ = form().runtime().services().createTimer([this] { tick(); });
    if (running())
        backend_->start(interval_);
}

void Timer::detach()
{
    if (backend_)
        backend_->dispose();
    backend_ = nullptr;
}

void Timer::tick()
{
    if (enabled_ && onTick_)
        dispatch(onTick_);
}

} // namespace rt
