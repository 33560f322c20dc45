/*
 * Gives the window the tagline as its accessible name through the annotation service, and later
 * undoes it. Both functions share the two variables below: the first fills them, and the second
 * reads them to undo only the steps that succeeded, so it may also run after a failed or skipped
 * announcement.
 */
#include "app/accessible_name.h"

#include <oleacc.h>

#include <cstdlib>

#include "app/utf8_tagline_text.h"

namespace {

// The thread's COM, started for the annotation and ended after it is taken
// back; and the annotation service, held while the name is set.
bool ComStarted = false;
IAccPropServices *Annotations = nullptr;

}  // namespace

void AnnounceTagline(HWND window, const char *text)
{
    if (text == nullptr) return;
    // S_FALSE, meaning COM was already started on this thread, also counts as success and needs
    // its own CoUninitialize.
    ComStarted = SUCCEEDED(CoInitialize(nullptr));
    if (!ComStarted) return;
    void *services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, &services)))
        return;
    Annotations = static_cast<IAccPropServices *>(services);

    WCHAR *name = WideTaglineText(text);
    const bool named =
        name != nullptr && SUCCEEDED(Annotations->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF,
                                                                 PROPID_ACC_NAME, name));
    std::free(name);
    if (!named) {
        Annotations->Release();
        Annotations = nullptr;
    }
}

void ForgetAnnouncedTagline(HWND window)
{
    if (Annotations != nullptr) {
        MSAAPROPID name = PROPID_ACC_NAME;
        Annotations->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, &name, 1);
        // The service has to be released while COM is still running, so before CoUninitialize.
        Annotations->Release();
        Annotations = nullptr;
    }
    if (ComStarted) CoUninitialize();
    ComStarted = false;
}
