// Forms built in code: property paths, and making the components of a form's table.
#include "platform/win/FormDecl.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Properties.h"
#include "platform/core/StringLists.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The object that holds the last property of Path, and that property.
std::pair<TObject*, const TPropInfo*> ResolvePath(const TObject* Instance, std::string_view Path) {
    auto* Holder = const_cast<TObject*>(Instance);
    for (auto Dot = Path.find('.'); Dot != std::string_view::npos; Dot = Path.find('.')) {
        const std::string_view Step = Path.substr(0, Dot);
        const TPropInfo* Prop = FindPropInfo(Holder, Step);
        TObject* Next = Prop->Kind() == tkClass ? GetObjectProp(Holder, Prop) : nullptr;
        if (!Next)
            throw EPropertyError(Format("Property %s holds no object", {AnsiString(Step)}));
        Holder = Next;
        Path = Path.substr(Dot + 1);
    }
    return {Holder, FindPropInfo(Holder, Path)};
}

TStrings* StringListOf(TObject* Holder, const TPropInfo* Prop) {
    return Prop->Kind() == tkClass ? As<TStrings>(GetObjectProp(Holder, Prop)) : nullptr;
}

TWinControl* ResolveParent(TComponent* Owner, const TComponentDecl& Decl, TWinControl* DefaultParent) {
    if (!*Decl.Parent) {
        if (!DefaultParent)
            throw EComponentError(Format("%s needs a parent: the form is not a windowed control", {Decl.Name}));
        return DefaultParent;
    }
    auto* Parent = As<TWinControl>(Owner->FindComponent(Decl.Parent));
    if (!Parent)
        throw EComponentError(
            Format("Parent %s of %s is not a windowed control declared before it", {Decl.Parent, Decl.Name}));
    return Parent;
}

void ApplyProps(TComponent* Component, const TComponentDecl& Decl) {
    for (const TPropSetting& Setting : Decl.Props) {
        try {
            SetPropPath(Component, Setting.Path, Setting.Text);
        } catch (Exception& E) {
            E.SetMessage(Format("%s.%s: %s", {Decl.Name, Setting.Path, E.Message()}));
            throw;
        }
    }
}

// Keeps the components a table makes in the loading state until the whole table is made, then ends it
// for each, in table order. Components made while their owner is loading already (a form building itself
// inside its own loading scope) finish with their owner instead.
class TTableLoading {
public:
    TTableLoading() = default;
    TTableLoading(const TTableLoading&) = delete;
    TTableLoading& operator=(const TTableLoading&) = delete;
    // A table left by an exception still ends the loading state of what it made; the failure that is on
    // its way out is the one reported.
    ~TTableLoading() {
        for (TComponent* Component : fRoots) {
            try {
                Component->EndLoading();
            } catch (...) {
            }
        }
    }

    void Begin(TComponent* Component) {
        if (Component->ComponentState().Contains(csLoading))
            return;
        Component->BeginLoading();
        fRoots.push_back(Component);
    }
    void Forget(TComponent* Component) noexcept {
        fRoots.erase(std::remove(fRoots.begin(), fRoots.end(), Component), fRoots.end());
    }
    void End() {
        const std::vector<TComponent*> Roots = std::exchange(fRoots, {});
        for (TComponent* Component : Roots)
            Component->EndLoading();
    }

private:
    std::vector<TComponent*> fRoots;
};

void MakeDeclared(TComponent* Owner, const TComponentDecl& Decl, TWinControl* DefaultParent, TTableLoading& Loading) {
    TComponent* Component = Decl.Create(Owner);
    try {
        Loading.Begin(Component);
        Component->SetName(Decl.Name);
        if (auto* Control = As<TControl>(Component)) {
            TWinControl* Parent = ResolveParent(Owner, Decl, DefaultParent);
            if (Decl.Bounds)
                Control->SetBounds(Decl.Bounds->Left, Decl.Bounds->Top, Decl.Bounds->Width, Decl.Bounds->Height);
            Control->SetParent(Parent);
        }
        ApplyProps(Component, Decl);
    } catch (...) {
        Loading.Forget(Component);
        delete Component;
        throw;
    }
    if (Decl.Field)
        Decl.Bind(Decl.Field, Component);
}

} // namespace

AnsiString GetPropPath(const TObject* Instance, std::string_view Path) {
    const auto [Holder, Prop] = ResolvePath(Instance, Path);
    if (TStrings* Lines = StringListOf(Holder, Prop))
        return Lines->Text();
    return GetPropText(Holder, Prop);
}

void SetPropPath(TObject* Instance, std::string_view Path, std::string_view Text) {
    const auto [Holder, Prop] = ResolvePath(Instance, Path);
    if (TStrings* Lines = StringListOf(Holder, Prop))
        Lines->SetText(Text);
    else
        SetPropText(Holder, Prop, Text);
}

void DeclareComponents(TComponent* Owner, std::initializer_list<TComponentDecl> Table, TWinControl* DefaultParent) {
    if (!DefaultParent)
        DefaultParent = As<TWinControl>(Owner);
    TTableLoading Loading;
    for (const TComponentDecl& Decl : Table)
        MakeDeclared(Owner, Decl, DefaultParent, Loading);
    Loading.End();
}
