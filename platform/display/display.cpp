#include <memory>

#include "platform/display/display.h"
#include "platform/display/x11_backend.h"

namespace display {

namespace {

Backend *installed = nullptr;
bool x11Opening = false;

}  // namespace

Backend *Current()
{
    if (installed != nullptr) return installed;
    // The X display is opened once, on first use; a failure is final for the
    // process, as it is said once on standard error.
    x11Opening = true;
    static std::unique_ptr<Backend> x11 = OpenX11Display();
    return x11.get();
}

bool OpensX11Display() { return installed == nullptr && !x11Opening; }

void Install(Backend *backend) { installed = backend; }

}  // namespace display
