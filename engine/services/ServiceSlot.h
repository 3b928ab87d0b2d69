#pragma once

#include <memory>
#include <utility>

namespace engine {

/// The process-wide instance of a replaceable service (haptics, the analytics reporter): the
/// one last installed, else a `Default` made on first use. Shared pointers, so an installed
/// service lives while it is installed. Main thread only.
template <class Service, class Default>
class ServiceSlot {
public:
    static Service& Current() {
        if (!installed_) installed_ = std::make_shared<Default>();
        return *installed_;
    }
    /// Installs `service`; nullptr goes back to the default at the next Current().
    static void Install(std::shared_ptr<Service> service) { installed_ = std::move(service); }

private:
    static inline std::shared_ptr<Service> installed_;
};

}  // namespace engine
