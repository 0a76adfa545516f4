#pragma once

#include <vector>

namespace rt {

class Form;
class Services;

// The program's windows and services. The program ends with End, or when its last
// loaded window unloads.
class Runtime {
public:
    explicit Runtime(Services& services);

    Services& services() const { return services_; }
    // Ends the program at once; no Form_Unload runs.
    void End();
    const std::vector<Form*>& loadedForms() const { return loaded_; }
    bool ended() const { return ended_; }

private:
    friend class Form;
    void formLoaded(Form* form);
    void formUnloaded(Form* form);

    Services& services_;
    std::vector<Form*> loaded_;
    bool ended_ = false;
};

} // namespace rt
