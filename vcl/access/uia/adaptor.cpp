// The UI Automation adaptor: the window hook that answers WM_GETOBJECT with the form's
// provider, the system's functions looked up at run time, and the toolkit's changes raised as
// focus, property, selection and structure events while a client listens.
#include <unordered_map>

#include "vcl/access/uia/uia.h"

#include <oleauto.h>
#include "vcl/backend/win32/object_hook.h"
#include "vcl/forms.h"

namespace vcl::access::uia {
namespace {

Host* gHost = nullptr;
std::unordered_map<NodeId, HWND>* gWindows = nullptr;  // a form's node and its window

template <class F> void Find(HMODULE m, F& f, const char* name) {
  f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

// The form whose window has this id, as a node; 0 when none has.
NodeId FormOfWindow(std::uint32_t windowId) {
  if (!Application) return 0;
  for (TCustomForm* f : Application->Forms())
    if (f->Window() && f->Window()->id() == windowId) return gHost->NodeOf(f);
  return 0;
}

bool OnGetObject(void* hwnd, std::uint32_t windowId, std::uintptr_t wp, std::intptr_t lp, std::intptr_t* result) {
  if (static_cast<LONG>(lp) != kRootObjectId || !gHost) return false;
  const Api* api = LoadApi();
  if (!api) return false;
  const NodeId form = FormOfWindow(windowId);
  if (!form) return false;
  (*gWindows)[form] = static_cast<HWND>(hwnd);
  IRawElementProviderSimple* p = MakeProvider(form, form, static_cast<HWND>(hwnd));
  *result = static_cast<std::intptr_t>(api->returnProvider(static_cast<HWND>(hwnd), wp, lp, p));
  p->Release();
  return true;
}

// The form a node is in: the node below the application on its way up.
NodeId FormOf(NodeId id) {
  for (int guard = 0; id && guard < 4096; ++guard) {
    const NodeId up = gHost->Parent(id);
    if (up == kApplication) return id;
    id = up;
  }
  return 0;
}

VARIANT Empty() {
  VARIANT v;
  VariantInit(&v);
  return v;
}

class UiaAdaptor final : public Adaptor {
 public:
  explicit UiaAdaptor(Host* host) {
    gHost = host;
    gWindows = new std::unordered_map<NodeId, HWND>;
    backend::SetObjectRequestHook(&OnGetObject);
  }
  ~UiaAdaptor() override {
    backend::SetObjectRequestHook(nullptr);
    // Providers clients still hold answer that their element is gone from now on.
    if (const Api* api = gWindows->empty() ? nullptr : LoadApi())
      for (const auto& [form, hwnd] : *gWindows)
        if (IsWindow(hwnd)) api->returnProvider(hwnd, 0, 0, nullptr);
    gHost = nullptr;
    delete gWindows;
    gWindows = nullptr;
  }
  UiaAdaptor(const UiaAdaptor&) = delete;
  UiaAdaptor& operator=(const UiaAdaptor&) = delete;

  // Changes are looked for only once a client asked for a window and while one listens.
  void Service() override {
    if (gWindows->empty()) return;
    const Api* api = LoadApi();
    if (!api || !api->listening || !api->listening()) {
      listened_ = false;
      return;
    }
    const std::vector<Change> changes = gHost->Poll();
    if (!listened_) {  // the first look only sets what later ones compare with
      listened_ = true;
      return;
    }
    for (const Change& c : changes) Raise(*api, c);
  }

 private:
  void Raise(const Api& api, const Change& c) {
    const NodeId form = FormOf(c.node);
    auto w = gWindows->find(form);
    if (w == gWindows->end()) return;
    IRawElementProviderSimple* p = MakeProvider(c.node, form, w->second);
    Description d;
    gHost->Describe(c.node, d);
    auto property = [&](int id, VARIANT now) {
      if (api.raiseProperty) api.raiseProperty(p, id, Empty(), now);
      VariantClear(&now);
    };
    auto flag = [](bool on) {
      VARIANT v;
      VariantInit(&v);
      v.vt = VT_BOOL;
      v.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
      return v;
    };
    auto number = [](double x, VARTYPE t) {
      VARIANT v;
      VariantInit(&v);
      v.vt = t;
      if (t == VT_R8) v.dblVal = x; else v.lVal = static_cast<LONG>(x);
      return v;
    };
    switch (c.kind) {
      case Change::Focus:
        if (api.raiseEvent) api.raiseEvent(p, kFocusChangedEvent);
        break;
      case Change::StateChanged:
        switch (c.state) {
          case State::Checked:
          case State::Indeterminate:
            if (d.role == Role::RadioButton) {
              property(kSelectionItemIsSelectedProperty, flag(c.on));
              if (c.on && api.raiseEvent) api.raiseEvent(p, kElementSelectedEvent);
            } else {
              const int s = d.states.Has(State::Indeterminate) ? 2 : d.states.Has(State::Checked) ? 1 : 0;
              property(kToggleStateProperty, number(s, VT_I4));
            }
            break;
          case State::Selected:
            property(kSelectionItemIsSelectedProperty, flag(c.on));
            if (c.on && api.raiseEvent) api.raiseEvent(p, kElementSelectedEvent);
            break;
          case State::Enabled: property(kIsEnabledProperty, flag(c.on)); break;
          case State::Focused: property(kHasKeyboardFocusProperty, flag(c.on)); break;
          case State::Showing: property(kIsOffscreenProperty, flag(!c.on)); break;
          case State::Expanded: property(kExpandCollapseStateProperty, number(c.on ? 1 : 0, VT_I4)); break;
          default: break;
        }
        break;
      case Change::NameChanged: {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        const int n = MultiByteToWideChar(CP_UTF8, 0, d.name.data(), static_cast<int>(d.name.size()), nullptr, 0);
        v.bstrVal = SysAllocStringLen(nullptr, static_cast<UINT>(n > 0 ? n : 0));
        if (v.bstrVal && n > 0)
          MultiByteToWideChar(CP_UTF8, 0, d.name.data(), static_cast<int>(d.name.size()), v.bstrVal, n);
        property(kNameProperty, v);
        break;
      }
      case Change::ValueChanged:
        if (d.value) property(kRangeValueValueProperty, number(d.value->current, VT_R8));
        break;
      case Change::ChildAdded:
      case Change::ChildRemoved:
        // StructureChangeType_ChildrenInvalidated, on the parent, which has no runtime id of
        // its own when it is the form.
        if (api.raiseStructure) {
          int rid[3] = {kAppendRuntimeId, static_cast<int>(c.node & 0xFFFFFFFFu), static_cast<int>(c.node >> 32)};
          api.raiseStructure(p, 2, rid, 3);
        }
        break;
      default: break;
    }
    p->Release();
  }

  bool listened_ = false;
};

}  // namespace

const Api* LoadApi() {
  static const Api* api = [] () -> const Api* {
    HMODULE m = LoadLibraryW(L"uiautomationcore.dll");
    if (!m) return nullptr;
    static Api a;
    Find(m, a.returnProvider, "UiaReturnRawElementProvider");
    Find(m, a.hostFromHwnd, "UiaHostProviderFromHwnd");
    Find(m, a.raiseEvent, "UiaRaiseAutomationEvent");
    Find(m, a.raiseProperty, "UiaRaiseAutomationPropertyChangedEvent");
    Find(m, a.raiseStructure, "UiaRaiseStructureChangedEvent");
    Find(m, a.listening, "UiaClientsAreListening");
    return a.returnProvider ? &a : nullptr;
  }();
  return api;
}

Host* CurrentHost() { return gHost; }

HWND WindowOf(NodeId form) {
  if (!gWindows) return nullptr;
  auto it = gWindows->find(form);
  return it == gWindows->end() ? nullptr : it->second;
}

Adaptor* StartAdaptor(Host* host) { return new UiaAdaptor(host); }

}  // namespace vcl::access::uia
