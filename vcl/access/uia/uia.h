#pragma once
// The UI Automation adaptor (Windows): each form's window answers WM_GETOBJECT with a provider
// for its accessible tree (provider.cpp), and the toolkit's changes are raised as UI Automation
// events while clients listen (adaptor.cpp). uiautomationcore.dll is looked up at run time,
// when the first client asks: a program nobody asks loads nothing.
#include "vcl/access/adaptor.h"
#include "vcl/access/uia/patterns.h"

namespace vcl::access::uia {

// Installs the window hook; the adaptor ends (and every provider clients still hold goes
// stale) when it is deleted.
Adaptor* StartAdaptor(Host* host);

// The system's functions, from uiautomationcore.dll; null when it cannot be loaded.
struct Api {
  LRESULT(WINAPI* returnProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
  HRESULT(WINAPI* hostFromHwnd)(HWND, IRawElementProviderSimple**) = nullptr;
  HRESULT(WINAPI* raiseEvent)(IRawElementProviderSimple*, EVENTID) = nullptr;
  HRESULT(WINAPI* raiseProperty)(IRawElementProviderSimple*, PROPERTYID, VARIANT, VARIANT) = nullptr;
  HRESULT(WINAPI* raiseStructure)(IRawElementProviderSimple*, int, int*, int) = nullptr;
  BOOL(WINAPI* listening)() = nullptr;
};
const Api* LoadApi();

// What the providers ask: the running adaptor's host (null once it ended) and the window of
// a form's node (null when unknown).
Host* CurrentHost();
HWND WindowOf(NodeId form);

// A provider for node id of the form root shown in hwnd, with one reference.
IRawElementProviderSimple* MakeProvider(NodeId id, NodeId root, HWND hwnd);

}  // namespace vcl::access::uia
