/*
 * Declares one contract twice: as a C++ vtable for compiled callers and as constant tables for
 * code that works from descriptions. The control builds its dispatch table by looking up member
 * rows by name and copying their dispids, kinds and types, and its factory takes class, library
 * and interface details from the descriptors. Dispids therefore stand both in named constants and
 * in the rows, and the two must be changed together. Slot order, GUIDs and dispids are what
 * existing containers are bound to, so a change to one of them breaks those containers.
 */
#pragma once
// The type library of Wren557XControl as C++: its identifiers, the dual
// interface IWren557X in slot order, the event interface, both enumerations
// and the library's description as data (no binary type library is built;
// nothing on this platform would read one).
#include <array>

#include "com/Interfaces.h"

namespace Wren557XControl_TLB {

using namespace com;

// The factory's registration spells out "1.0" as text of its own, so a new version number has to
// be entered there as well.
constexpr int LibraryMajorVersion = 1;
constexpr int LibraryMinorVersion = 0;
constexpr GUID LIBID_Wren557XControl = MakeGuid("{F5091332-89D7-41B4-B9F9-1BC3D54AAB80}");
// By COM's rules an interface identifier stands for one fixed vtable layout; a changed layout
// calls for a new identifier.
constexpr IID IID_IWren557X = MakeGuid("{17B82A66-56EF-4B79-AD18-D3B90467E025}");
// A container passes this to FindConnectionPoint, and a sink must answer QueryInterface for it or
// Advise is refused.
constexpr IID DIID_IWren557XEvents = MakeGuid("{9A2C44D2-CBB9-4D84-9B02-D92DC6D242CB}");
constexpr CLSID CLASS_Wren557X = MakeGuid("{3D2DD751-653B-4E38-8799-1E762982FCBE}");
constexpr GUID GUID_TxDragMode = MakeGuid("{56B6AAC3-FABC-4B50-AA10-5811FD576A6B}");
constexpr GUID GUID_TxMouseButton = MakeGuid("{AFF5F44B-11ED-41B0-802D-0DF691D89838}");
// The well-known identifier of OLE Automation's standard type library, recorded below as this
// library's import.
constexpr GUID LIBID_stdole = MakeGuid("{00020430-0000-0000-C000-000000000046}");

using TxDragMode = int32_t;
// Plain integers, not an enum, so that they fit a VT_I4 variant. Code inside this namespace sees
// these names ahead of global ones spelled the same and needs :: to reach the latter.
constexpr TxDragMode dmManual = 0;
constexpr TxDragMode dmAutomatic = 1;

using TxMouseButton = int32_t;  // declared by the library, used by no member
constexpr TxMouseButton mbLeft = 0;
constexpr TxMouseButton mbRight = 1;
constexpr TxMouseButton mbMiddle = 2;

// The slots follow those inherited from IDispatch. Moving or inserting a function would make an
// already compiled caller land in the wrong one.
struct IWren557X : IDispatch {
    static constexpr IID iid = IID_IWren557X;
    virtual HRESULT get_Cancel(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Cancel(VARIANT_BOOL value) = 0;
    virtual HRESULT get_Caption(BSTR* value) = 0;
    virtual HRESULT put_Caption(BSTR value) = 0;
    virtual HRESULT get_Default(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Default(VARIANT_BOOL value) = 0;
    virtual HRESULT get_DragCursor(int16_t* value) = 0;
    virtual HRESULT put_DragCursor(int16_t value) = 0;
    virtual HRESULT get_DragMode(TxDragMode* value) = 0;
    virtual HRESULT put_DragMode(TxDragMode value) = 0;
    virtual HRESULT get_Enabled(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Enabled(VARIANT_BOOL value) = 0;
    virtual HRESULT get_Font(IFontDisp** value) = 0;
    virtual HRESULT put_Font(IFontDisp* value) = 0;
    // Font is the one property with a by-reference setter, the form a script's Set statement uses.
    virtual HRESULT putref_Font(IFontDisp* value) = 0;
    virtual HRESULT get_Visible(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Visible(VARIANT_BOOL value) = 0;
    virtual HRESULT get_WordWrap(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_WordWrap(VARIANT_BOOL value) = 0;
    virtual HRESULT get_DoubleBuffered(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_DoubleBuffered(VARIANT_BOOL value) = 0;
    virtual HRESULT get_AlignDisabled(VARIANT_BOOL* value) = 0;
    virtual HRESULT get_VisibleDockClientCount(int32_t* value) = 0;
    virtual HRESULT DrawTextBiDiModeFlagsReadingOnly(int32_t* value) = 0;
    virtual HRESULT InitiateAction() = 0;
    virtual HRESULT IsRightToLeft(VARIANT_BOOL* value) = 0;
    virtual HRESULT UseRightToLeftReading(VARIANT_BOOL* value) = 0;
    virtual HRESULT UseRightToLeftScrollBar(VARIANT_BOOL* value) = 0;
    virtual HRESULT SetSubComponent(VARIANT_BOOL IsSubComponent) = 0;

protected:
    // Protected and not virtual: an interface pointer cannot be deleted directly, so lifetime goes
    // through Release, and no destructor takes up a vtable slot.
    ~IWren557X() = default;
};

// Dispids of IWren557X.
constexpr DISPID DISPID_Cancel = 201;
// The negative numbers are OLE's standard dispids for caption, enabled and font, which containers
// know by value; the control's own members are numbered from 201.
constexpr DISPID DISPID_Caption = -518;
constexpr DISPID DISPID_Default = 202;
constexpr DISPID DISPID_DragCursor = 203;
constexpr DISPID DISPID_DragMode = 204;
constexpr DISPID DISPID_Enabled = -514;
constexpr DISPID DISPID_Font = -512;
constexpr DISPID DISPID_Visible = 205;
constexpr DISPID DISPID_WordWrap = 206;
constexpr DISPID DISPID_DoubleBuffered = 207;
constexpr DISPID DISPID_AlignDisabled = 208;
constexpr DISPID DISPID_VisibleDockClientCount = 209;
constexpr DISPID DISPID_DrawTextBiDiModeFlagsReadingOnly = 210;
constexpr DISPID DISPID_InitiateAction = 211;
constexpr DISPID DISPID_IsRightToLeft = 212;
constexpr DISPID DISPID_UseRightToLeftReading = 213;
constexpr DISPID DISPID_UseRightToLeftScrollBar = 214;
constexpr DISPID DISPID_SetSubComponent = 215;

// Dispids of IWren557XEvents.
constexpr DISPID DISPID_OnClick = 201;
// Events are numbered separately from the interface's members, so 201 and 202 here do not clash
// with Cancel and Default.
constexpr DISPID DISPID_OnKeyPress = 202;

// ---- the library as data

// Type-library flags as the type library carries them.
constexpr unsigned LIBFLAG_FCONTROL = 0x2;
constexpr unsigned TYPEFLAG_FCANCREATE = 0x2;
constexpr unsigned TYPEFLAG_FCONTROL = 0x20;
constexpr unsigned TYPEFLAG_FDUAL = 0x40;
constexpr unsigned TYPEFLAG_FOLEAUTOMATION = 0x100;
constexpr unsigned TYPEFLAG_FDISPATCHABLE = 0x1000;
constexpr unsigned IMPLTYPEFLAG_FDEFAULT = 0x1;
constexpr unsigned IMPLTYPEFLAG_FSOURCE = 0x2;
constexpr int SYS_WIN32 = 1;

// Separate bits, so one row can describe every form of access to a property: Font carries 0x1 |
// 0x2 | 0x4 = 0x7.
enum MemberKind : unsigned {
    kPropGet = 0x1,
    kPropPut = 0x2,
    kPropPutRef = 0x4,
    kFunc = 0x8,
};

// One member of a dispatch interface. type names the property's or the
// result's automation type ("" none); argName/argType a method's argument.
struct MemberDesc {
    // The key that Desc searches by, so it must match the spelling used in BuildDispatch.
    const char* name;
    DISPID dispid;
    unsigned kind;
    VARTYPE vt;
    const char* type;
    // Description only: Member copies neither this nor type into the dispatch table, so a hidden
    // member can be called like the others.
    bool hidden;
    const char* argName;
    // VT_EMPTY together with an empty argName means the member takes no argument. A row has room
    // for one argument at most.
    VARTYPE argVt;
};

// The count must equal the number of rows. A nineteenth row would not compile, but removing one
// without lowering the count leaves a zeroed row whose null name Desc would try to read. Each row
// also needs its own entry in BuildDispatch.
inline constexpr std::array<MemberDesc, 18> IWren557XMembers = {{
    {"Cancel", 201, kPropGet | kPropPut, VT_BOOL, "VARIANT_BOOL", false, "", VT_EMPTY},
    {"Caption", -518, kPropGet | kPropPut, VT_BSTR, "BSTR", false, "", VT_EMPTY},
    {"Default", 202, kPropGet | kPropPut, VT_BOOL, "VARIANT_BOOL", false, "", VT_EMPTY},
    {"DragCursor", 203, kPropGet | kPropPut, VT_I2, "short", false, "", VT_EMPTY},
    {"DragMode", 204, kPropGet | kPropPut, VT_I4, "TxDragMode", false, "", VT_EMPTY},
    {"Enabled", -514, kPropGet | kPropPut, VT_BOOL, "VARIANT_BOOL", false, "", VT_EMPTY},
    {"Font", -512, kPropGet | kPropPut | kPropPutRef, VT_DISPATCH, "IFontDisp", false, "",
     VT_EMPTY},
    {"Visible", 205, kPropGet | kPropPut, VT_BOOL, "VARIANT_BOOL", false, "", VT_EMPTY},
    {"WordWrap", 206, kPropGet | kPropPut, VT_BOOL, "VARIANT_BOOL", false, "", VT_EMPTY},
    {"DoubleBuffered", 207, kPropGet | kPropPut, VT_BOOL, "VARIANT_BOOL", true, "", VT_EMPTY},
    {"AlignDisabled", 208, kPropGet, VT_BOOL, "VARIANT_BOOL", true, "", VT_EMPTY},
    {"VisibleDockClientCount", 209, kPropGet, VT_I4, "long", true, "", VT_EMPTY},
    {"DrawTextBiDiModeFlagsReadingOnly", 210, kFunc, VT_I4, "long", false, "", VT_EMPTY},
    {"InitiateAction", 211, kFunc, VT_EMPTY, "", false, "", VT_EMPTY},
    {"IsRightToLeft", 212, kFunc, VT_BOOL, "VARIANT_BOOL", false, "", VT_EMPTY},
    {"UseRightToLeftReading", 213, kFunc, VT_BOOL, "VARIANT_BOOL", false, "", VT_EMPTY},
    {"UseRightToLeftScrollBar", 214, kFunc, VT_BOOL, "VARIANT_BOOL", false, "", VT_EMPTY},
    {"SetSubComponent", 215, kFunc, VT_EMPTY, "", false, "IsSubComponent", VT_BOOL},
}};

// Key is passed by reference so that a sink can replace it; HandleKeyPress builds its variant with
// the same type.
inline constexpr std::array<MemberDesc, 2> IWren557XEventsMembers = {{
    {"OnClick", 201, kFunc, VT_EMPTY, "", false, "", VT_EMPTY},
    {"OnKeyPress", 202, kFunc, VT_EMPTY, "", false, "Key", VT_I2 | VT_BYREF},
}};

struct EnumValue {
    const char* name;
    int32_t value;
};
struct EnumDesc {
    const char* name;
    GUID guid;
    std::array<EnumValue, 3> values;
    // How many of the three slots are in use. TxDragMode fills two and pads the third with an
    // empty name, so a reader must stop at count.
    int count;
};
inline constexpr EnumDesc TxDragModeDesc{
    "TxDragMode", GUID_TxDragMode, {{{"dmManual", 0}, {"dmAutomatic", 1}, {"", 0}}}, 2};
inline constexpr EnumDesc TxMouseButtonDesc{
    "TxMouseButton", GUID_TxMouseButton, {{{"mbLeft", 0}, {"mbRight", 1}, {"mbMiddle", 2}}}, 3};

struct InterfaceDesc {
    const char* name;
    GUID iid;
    int major, minor;
    unsigned flags;
    const char* help;
};
// The flags combine to 0x40 | 0x100 | 0x1000 = 0x1140: callable through the vtable as well as
// through Invoke.
inline constexpr InterfaceDesc IWren557XDesc{
    "IWren557X",
    IID_IWren557X,
    1,
    0,
    TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE,
    "Dispatch interface for Wren557X Control"};
// Without the dual flag: events reach a sink through Invoke alone, so a sink has no further
// functions to implement.
inline constexpr InterfaceDesc IWren557XEventsDesc{"IWren557XEvents",
                                                   DIID_IWren557XEvents,
                                                   1,
                                                   0,
                                                   TYPEFLAG_FDISPATCHABLE,
                                                   "Events interface for Wren557X Control"};

struct CoClassDesc {
    const char* name;
    CLSID clsid;
    int major, minor;
    unsigned flags;
    const char* help;
    // IWren557X (default) and IWren557XEvents (default, source).
    std::array<unsigned, 2> implTypeFlags;
};
// The last list is parallel to the two interfaces: 0x1 marks the default one the class implements,
// and 0x1 | 0x2 = 0x3 the default one it calls on its sinks.
inline constexpr CoClassDesc Wren557XDesc{
    "Wren557X",
    CLASS_Wren557X,
    1,
    0,
    TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL,
    "Wren557X Control",
    {IMPLTYPEFLAG_FDEFAULT, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}};

struct LibraryDesc {
    const char* name;
    GUID libid;
    int major, minor;
    // A Windows locale identifier; the 1033 given below is US English.
    uint32_t lcid;
    int syskind;
    unsigned flags;
    const char* help;
    const char* importFile;  // the OLE standard library
    GUID importLibid;
    // Version of the imported library, 2.0 here, as distinct from major and minor above, which are
    // this library's own.
    int importMajor, importMinor;
};
inline constexpr LibraryDesc Wren557XControlDesc{"Wren557XControl",
                                                 LIBID_Wren557XControl,
                                                 LibraryMajorVersion,
                                                 LibraryMinorVersion,
                                                 1033,
                                                 SYS_WIN32,
                                                 LIBFLAG_FCONTROL,
                                                 "Wren557XControl Library",
                                                 "stdole2.tlb",
                                                 LIBID_stdole,
                                                 2,
                                                 0};

// The ProgID a container names the class by: library name and class name.
inline constexpr const char* ProgID_Wren557X = "Wren557XControl.Wren557X";

}  // namespace Wren557XControl_TLB
