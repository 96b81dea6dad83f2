// Class information and the registry of classes by name.
#include "platform/core/Objects.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <vector>

namespace {

// Answers questions of ancestry, creates objects from their class information and keeps the
// classes that can be found by name. RegisterClass fills the list that GetClass and FindClass
// search; it is a local static, built on the first call, so classes can register while other
// statics are still being initialised.
std::vector<TClass>& RegisteredClasses() {
    static std::vector<TClass> Classes;
    return Classes;
}

bool SameClassName(std::string_view A, std::string_view B) noexcept {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; };
               return Lower(X) == Lower(Y);
           });
}

} // namespace

bool TClassInfo::InheritsFrom(TClass Ancestor) const noexcept {
    // A class counts as its own ancestor; the null Parent of TObject ends the walk.
    for (TClass C = this; C; C = C->Parent)
        if (C == Ancestor)
            return true;
    return false;
}

TObject* TClassInfo::Create(TComponent* AOwner) const {
    // AOwner reaches only the owner constructor; the default one is called without it.
    if (CreateOwned)
        return CreateOwned(AOwner);
    if (CreateDefault)
        return CreateDefault();
    throw EInvalidOperation(Format("Cannot create an instance of the class %s", {Name}));
}

TClass TObject::StaticClass() noexcept {
    static const TClassInfo Info = detail::MakeClassInfo<TObject>("TObject", nullptr);
    return &Info;
}

void RegisterClass(TClass AClass) {
    auto& Classes = RegisteredClasses();
    if (std::find(Classes.begin(), Classes.end(), AClass) == Classes.end())
        Classes.push_back(AClass);
}

void UnRegisterClass(TClass AClass) {
    auto& Classes = RegisteredClasses();
    Classes.erase(std::remove(Classes.begin(), Classes.end(), AClass), Classes.end());
}

TClass GetClass(std::string_view Name) noexcept {
    // Names that differ only in the case of ASCII letters match, and the class registered first
    // wins.
    for (TClass C : RegisteredClasses())
        if (SameClassName(C->Name, Name))
            return C;
    return nullptr;
}

TClass FindClass(std::string_view Name) {
    if (TClass C = GetClass(Name))
        return C;
    throw EClassNotFound(Format("Class %s not found", {Name}));
}
