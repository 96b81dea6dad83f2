// Forms built in code: a table declares each component of a form with its class, name, parent, bounds and
// published property texts. The components are owned by the form, so storage and translation find every
// one by name; property paths ("Font.Style") reach the published objects inside them.
//
//     DeclareComponents(this, {
//         Decl(Panel1, "Panel1", "", {0, 0, 400, 41}, {{"Align", "alTop"}, {"Caption", ""}}),
//         Decl(Label1, "Label1", "Panel1", {8, 12, 40, 13}, {{"Caption", "&Name:"}}),
//         Decl<TBevel>("Bevel1", "", {8, 50, 384, 2}, {{"Shape", "bsTopLine"}}),
//         Decl(Popup1, "Popup1", {{"AutoPopup", "False"}}),
//     });
#pragma once

#include "platform/win/Controls.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

// The text of the published property at a dotted Path below Instance: each name but the last is a
// published object property. A string list property reads and writes its lines as its Text. Raises
// EPropertyError "Property %s does not exist" for a name that is not published, and when a step of the
// path is an empty object.
AnsiString GetPropPath(const TObject* Instance, std::string_view Path);
void SetPropPath(TObject* Instance, std::string_view Path, std::string_view Text);

// One property setting of a declaration: a property path and its text in storage form ("[fsBold]", "True").
struct TPropSetting {
    const char* Path;
    const char* Text;
};

// Left, top, width and height, as a form designer gives them.
struct TDeclBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// One row of a form's table; made by Decl.
struct TComponentDecl {
    TComponent* (*Create)(TComponent* Owner) = nullptr;
    // Stores the new component in the form's field (when one was given).
    void (*Bind)(void* Field, TComponent* Created) = nullptr;
    void* Field = nullptr;
    const char* Name = "";
    // The name of a windowed control of the form; empty for the table's default parent.
    const char* Parent = "";
    std::optional<TDeclBounds> Bounds;
    std::vector<TPropSetting> Props;
};

namespace detail {
template <class T> TComponent* CreateDeclared(TComponent* Owner) {
    return new T(Owner);
}
template <class T> void BindDeclared(void* Field, TComponent* Created) {
    *static_cast<T**>(Field) = static_cast<T*>(Created);
}
} // namespace detail

// A control kept in the form's field Field.
template <class T>
requires std::is_base_of_v<TControl, T> TComponentDecl Decl(T*& Field, const char* Name, const char* Parent,
                                                            TDeclBounds Bounds, std::vector<TPropSetting> Props = {}) {
    return {&detail::CreateDeclared<T>, &detail::BindDeclared<T>, &Field, Name, Parent, Bounds, std::move(Props)};
}

// A control the form needs no field for (reached by name when needed).
template <class T>
requires std::is_base_of_v<TControl, T> TComponentDecl Decl(const char* Name, const char* Parent, TDeclBounds Bounds,
                                                            std::vector<TPropSetting> Props = {}) {
    return {&detail::CreateDeclared<T>, nullptr, nullptr, Name, Parent, Bounds, std::move(Props)};
}

// A component without a place on the form: a menu, a timer, an image list.
template <class T>
requires(std::is_base_of_v<TComponent, T> && !std::is_base_of_v<TControl, T>) TComponentDecl
    Decl(T*& Field, const char* Name, std::vector<TPropSetting> Props = {}) {
    return {&detail::CreateDeclared<T>, &detail::BindDeclared<T>, &Field, Name, "", std::nullopt, std::move(Props)};
}

// Makes the components of Table in order, owned by Owner: names each, puts a control on its parent (a
// control named earlier in the table, else DefaultParent, else Owner itself) at its bounds, then sets its
// properties in the order given, and stores it in its field. The components stay in the loading state
// until the table is done, so their Loaded runs once, in table order, after every row is made (with their
// owner's, when Owner is loading already). A row that fails frees its component and raises with the
// component's name and the property path in the message; the rows before it stay with Owner.
void DeclareComponents(TComponent* Owner, std::initializer_list<TComponentDecl> Table,
                       TWinControl* DefaultParent = nullptr);
