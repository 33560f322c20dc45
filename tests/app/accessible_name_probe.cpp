// The program's own WinMain and window, with a stand-in for the system's
// Dynamic Annotation service, registered for the process before WinMain
// runs. The stand-in writes what the program asks of it into
// "accessible-name.txt" in the current folder and answers as the environment
// variable JESTOMAT_ANNOTATION_ANSWER says: E_NOTIMPL, as Wine does, for
// "E_NOTIMPL", S_OK otherwise.
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The variable is read anew at each call and compared whole and case by case: unset, empty or
// misspelt, it gives S_OK.
HRESULT Answer()
{
    const char *answer = std::getenv("JESTOMAT_ANNOTATION_ANSWER");
    return answer != nullptr && std::strcmp(answer, "E_NOTIMPL") == 0 ? E_NOTIMPL : S_OK;
}

void Report(const std::string &line)
{
    // Opened for appending and closed again for each line, so that every line is in the file even
    // if the process ends abruptly. Lines of an earlier run stay in front of the new ones, and
    // binary mode keeps the line end a single LF. Where the file cannot be opened the line is
    // dropped and the program goes on.
    FILE *report = std::fopen("accessible-name.txt", "ab");
    if (report == nullptr) return;
    std::fprintf(report, "%s\n", line.c_str());
    std::fclose(report);
}

std::string Utf8(LPCWSTR text)
{
    // A length of -1 makes the call count the terminating zero too, so an empty text gives 1 and
    // zero can only mean failure.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return "(not convertible)";
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    // Cuts the terminating zero that the conversion wrote: "abc" needs 4 bytes and leaves a string
    // of 3.
    bytes.resize(static_cast<size_t>(size) - 1);
    return bytes;
}

// Which object of which window: the window by its class, title and
// visibility at the time of the call.
std::string Target(HWND window, DWORD object, DWORD child)
{
    // Both start empty, so a call that fails leaves an empty name in the line; longer texts are
    // cut to 63 bytes and a zero.
    char className[64] = "", title[64] = "";
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, title, sizeof title);
    // Standard object ids are negative numbers passed as DWORD; the cast prints OBJID_CLIENT,
    // 0xFFFFFFFC, as -4 instead of 4294967292.
    return std::string("window ") + className + " titled " + title +
           (IsWindowVisible(window) ? " visible" : " hidden") + ", object " +
           std::to_string(static_cast<LONG>(object)) + ", child " + std::to_string(child);
}

std::string Property(MSAAPROPID property)
{
    return IsEqualGUID(property, PROPID_ACC_NAME) ? "name" : "another property";
}

// Writes one line for each property request and then answers it. The object is a member of the
// factory, so its reference count is there to report when the program lets go of it, not to free
// it.
class AnnotationStandIn : public IAccPropServices {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IAccPropServices)) {
            *object = this;
            // The caller owns the reference it receives and gives it back with Release. The count
            // starts at 0, so the first client brings it to 1.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        // The out pointer is cleared before refusing, as COM requires, so that a caller does not
        // use a stale one.
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Reports the moment the last reference is given back. Nothing is deleted, so the same
        // object can be handed out again and count up from zero.
        if (--references_ == 0) Report("released");
        return references_;
    }

    HRESULT STDMETHODCALLTYPE SetHwndPropStr(HWND window, DWORD object, DWORD child,
                                             MSAAPROPID property, LPCWSTR text) override
    {
        // The line is written before the answer is chosen, so a request answered with E_NOTIMPL is
        // on record as well.
        Report("set " + Property(property) + " of " + Target(window, object, child) + " to " +
               Utf8(text));
        return Answer();
    }
    HRESULT STDMETHODCALLTYPE ClearHwndProps(HWND window, DWORD object, DWORD child,
                                             const MSAAPROPID *properties, int count) override
    {
        // Builds, for one name property, "cleared 1 name of window ..."; the properties follow the
        // number in the order in which they were passed.
        std::string line = "cleared " + std::to_string(count);
        for (int i = 0; i < count; ++i) line.append(" ").append(Property(properties[i]));
        Report(line.append(" of ").append(Target(window, object, child)));
        return Answer();
    }

    // Nothing else is asked of the service.
    HRESULT STDMETHODCALLTYPE SetPropValue(const BYTE *, DWORD, MSAAPROPID, VARIANT) override
    {
        return Other();
    }
    HRESULT STDMETHODCALLTYPE SetPropServer(const BYTE *, DWORD, const MSAAPROPID *, int,
                                            IAccPropServer *, AnnoScope) override
    {
        return Other();
    }
    HRESULT STDMETHODCALLTYPE ClearProps(const BYTE *, DWORD, const MSAAPROPID *, int) override
    {
        return Other();
    }
    HRESULT STDMETHODCALLTYPE SetHwndProp(HWND, DWORD, DWORD, MSAAPROPID, VARIANT) override
    {
        return Other();
    }
    HRESULT STDMETHODCALLTYPE SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID *, int,
                                                IAccPropServer *, AnnoScope) override
    {
        return Other();
    }
    HRESULT STDMETHODCALLTYPE ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE **,
                                                        DWORD *) override
    {
        return Other();
    }
    HRESULT STDMETHODCALLTYPE DecomposeHwndIdentityString(const BYTE *, DWORD, HWND *, DWORD *,
                                                          DWORD *) override
    {
        return Other();
    }
    HRESULT STDMETHODCALLTYPE SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override
    {
        return Other();
    }
    HRESULT STDMETHODCALLTYPE SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override
    {
        return Other();
    }
    HRESULT STDMETHODCALLTYPE SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID *, int,
                                                 IAccPropServer *, AnnoScope) override
    {
        return Other();
    }
    HRESULT STDMETHODCALLTYPE ClearHmenuProps(HMENU, DWORD, const MSAAPROPID *, int) override
    {
        return Other();
    }
    HRESULT STDMETHODCALLTYPE ComposeHmenuIdentityString(HMENU, DWORD, BYTE **, DWORD *) override
    {
        return Other();
    }
    HRESULT STDMETHODCALLTYPE DecomposeHmenuIdentityString(const BYTE *, DWORD, HMENU *,
                                                           DWORD *) override
    {
        return Other();
    }

private:
    // Refuses whatever the environment variable says, and leaves a line in the report, so an
    // unexpected request shows up there.
    static HRESULT Other()
    {
        Report("another request");
        return E_NOTIMPL;
    }
    ULONG references_ = 0;
};

// Hands out the single service_ it contains. Its own reference counts are constants, which is why
// QueryInterface can return it without calling AddRef.
class StandInFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IClassFactory)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The factory lives as long as the process.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID id, void **object) override
    {
        // The service cannot be made part of an outer object, so a request for aggregation is
        // refused before any reference is counted.
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        // Every client shares the one service object; QueryInterface counts the reference and also
        // turns away an unknown interface.
        return service_.QueryInterface(id, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    AnnotationStandIn service_;
};

// Must stand before Registered: objects of one file are initialized in the order of their
// definition, and the registration passes on the address of a factory that has to be constructed
// by then.
StandInFactory Factory;

// Registered before WinMain, in the thread's apartment, which the program's
// own CoInitialize then joins; the registration stays for the whole run.
const bool Registered = [] {
    // Needed by the call, but not kept: a cookie serves to revoke a registration.
    DWORD cookie = 0;
    const bool done =
        SUCCEEDED(CoInitialize(nullptr)) &&
        SUCCEEDED(CoRegisterClassObject(CLSID_AccPropServices, &Factory, CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie));
    // Written in both cases, so a report without either line means that this initializer did not
    // run or could not write.
    Report(done ? "stand-in registered" : "stand-in not registered");
    return done;
}();

}  // namespace
