// The object model: class ancestry, the registry of classes by name, virtual construction
// through class information, and message dispatch by number.
#include "platform/core/Objects.h"
#include "platform/core/Components.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TShape : public TObject {
    QUILL_CLASS(TShape, TObject)

public:
    virtual AnsiString Kind() const { return "shape"; }
};

class TCircle : public TShape {
    QUILL_CLASS(TCircle, TShape)

public:
    AnsiString Kind() const override { return "circle"; }
};

class TUnrelated : public TObject {
    QUILL_CLASS(TUnrelated, TObject)
};

class TAbstractShape : public TShape {
    QUILL_CLASS(TAbstractShape, TShape)

public:
    virtual void Draw() = 0;
};

class TOwnedShape : public TComponent {
    QUILL_CLASS(TOwnedShape, TComponent)

public:
    explicit TOwnedShape(TComponent* AOwner) : TComponent(AOwner) {}
};

TEST(ObjectModel, InheritsFromFollowsTheParentChain) {
    struct TCase {
        TClass Class, Ancestor;
        bool Expected;
    };
    const TCase Cases[] = {
        {TCircle::StaticClass(), TCircle::StaticClass(), true},
        {TCircle::StaticClass(), TShape::StaticClass(), true},
        {TCircle::StaticClass(), TObject::StaticClass(), true},
        {TShape::StaticClass(), TCircle::StaticClass(), false},
        {TCircle::StaticClass(), TUnrelated::StaticClass(), false},
        {TObject::StaticClass(), TShape::StaticClass(), false},
        {TCircle::StaticClass(), nullptr, false},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(C.Class->InheritsFrom(C.Ancestor), C.Expected)
            << C.Class->Name << " from " << (C.Ancestor ? C.Ancestor->Name : "null");

    // Through an object the answer follows its dynamic class.
    TCircle Circle;
    const TObject& AsObject = Circle;
    EXPECT_STREQ(AsObject.ClassName(), "TCircle");
    EXPECT_TRUE(AsObject.InheritsFrom(TShape::StaticClass()));
    EXPECT_EQ(As<TShape>(&Circle), &Circle);
    EXPECT_EQ(As<TUnrelated>(&Circle), nullptr);
    EXPECT_EQ(As<TShape>(static_cast<TObject*>(nullptr)), nullptr);
}

// Registers classes for one test and leaves the registry as it found it.
class TRegistration {
public:
    explicit TRegistration(std::initializer_list<TClass> AClasses) : fClasses(AClasses) {
        for (TClass C : fClasses)
            RegisterClass(C);
    }
    ~TRegistration() {
        for (TClass C : fClasses)
            UnRegisterClass(C);
    }
    TRegistration(const TRegistration&) = delete;
    TRegistration& operator=(const TRegistration&) = delete;

private:
    std::vector<TClass> fClasses;
};

TEST(ObjectModel, RegistryFindsClassesByNameWithoutRegardToCase) {
    {
        TRegistration Registered{TCircle::StaticClass(), TShape::StaticClass()};
        RegisterClass(TCircle::StaticClass()); // a second registration is harmless
        EXPECT_EQ(GetClass("TCircle"), TCircle::StaticClass());
        EXPECT_EQ(GetClass("tcircle"), TCircle::StaticClass());
        EXPECT_EQ(FindClass("TSHAPE"), TShape::StaticClass());
        EXPECT_EQ(GetClass("TCircl"), nullptr);
        EXPECT_EQ(GetClass("TUnrelated"), nullptr);
    }
    // Unregistered (once, despite the double registration): gone by either lookup.
    EXPECT_EQ(GetClass("TCircle"), nullptr);
    try {
        FindClass("TCircle");
        FAIL() << "FindClass found an unregistered class";
    } catch (const EClassNotFound& E) {
        EXPECT_EQ(E.Message(), "Class TCircle not found");
    }
}

TEST(ObjectModel, VirtualConstructionThroughClassInformation) {
    TRegistration Registered{TCircle::StaticClass(), TOwnedShape::StaticClass()};

    // Created by name, the instance has the registered class, not the static type of the caller.
    std::unique_ptr<TObject> Shape(FindClass("TCircle")->Create());
    ASSERT_TRUE(Shape);
    EXPECT_EQ(Shape->ClassType(), TCircle::StaticClass());
    EXPECT_EQ(static_cast<TShape*>(Shape.get())->Kind(), "circle");

    // A class with an owner constructor is created through it, so the owner frees the instance.
    TComponent Owner(nullptr);
    TObject* Owned = TOwnedShape::StaticClass()->Create(&Owner);
    ASSERT_EQ(Owner.ComponentCount(), 1);
    EXPECT_EQ(Owner.Components(0), Owned);
    EXPECT_TRUE(Is<TOwnedShape>(Owned));

    try {
        TAbstractShape::StaticClass()->Create();
        FAIL() << "an abstract class was instantiated";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), "Cannot create an instance of the class TAbstractShape");
    }
}

enum : unsigned { msgPing = 1, msgResize = 2, msgUnknown = 99 };

// Each level handles its own message and hands the rest on; the derived handler of msgPing
// also calls its ancestor's, as a handler that extends inherited behaviour does.
class TReceiver : public TObject {
    QUILL_CLASS(TReceiver, TObject)

public:
    std::vector<std::string> Journal;

    void Dispatch(TMessage& Message) override {
        if (Message.Msg == msgPing) {
            Journal.push_back("base ping");
            Message.Result = 1;
        } else
            inherited::Dispatch(Message);
    }
    void DefaultHandler(TMessage& Message) override {
        Journal.push_back("default " + std::to_string(Message.Msg));
        Message.Result = -1;
    }
};

class TDerivedReceiver : public TReceiver {
    QUILL_CLASS(TDerivedReceiver, TReceiver)

public:
    void Dispatch(TMessage& Message) override {
        switch (Message.Msg) {
        case msgPing:
            Journal.push_back("derived ping");
            inherited::Dispatch(Message);
            break;
        case msgResize:
            Journal.push_back("derived resize");
            Message.Result = 2;
            break;
        default:
            inherited::Dispatch(Message);
        }
    }
};

TEST(ObjectModel, DispatchReachesTheMostDerivedHandlerThenTheDefault) {
    struct TCase {
        unsigned Msg;
        std::vector<std::string> Journal;
        std::intptr_t Result;
    };
    const TCase Cases[] = {
        {msgPing, {"derived ping", "base ping"}, 1},
        {msgResize, {"derived resize"}, 2},
        {msgUnknown, {"default 99"}, -1},
    };
    for (const TCase& C : Cases) {
        TDerivedReceiver Receiver;
        TMessage Message{C.Msg};
        static_cast<TObject&>(Receiver).Dispatch(Message);
        EXPECT_EQ(Receiver.Journal, C.Journal) << C.Msg;
        EXPECT_EQ(Message.Result, C.Result) << C.Msg;
    }

    // The root's own dispatch hands everything to its (empty) default handler.
    TObject Plain;
    TMessage Message{msgPing};
    Plain.Dispatch(Message);
    EXPECT_EQ(Message.Result, 0);
}

} // namespace
