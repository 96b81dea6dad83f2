// Component ownership, names, state, free notification, loading and assignment errors.
#include "platform/core/Components.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what happens to it in a shared journal: destruction (with the state it saw) and the
// notifications it receives; optionally holds a non-owned reference cleared on removal.
class TProbe : public TComponent {
    QUILL_CLASS(TProbe, TComponent)

public:
    TProbe(TComponent* AOwner, std::vector<std::string>* Journal = nullptr, std::string Label = {})
        : TComponent(AOwner), fJournal(Journal), fLabel(std::move(Label)) {}
    ~TProbe() override { Log("free " + fLabel + (ComponentState().Contains(csDestroying) ? " destroying" : " live")); }

    TComponent* Ref = nullptr;
    void SetRef(TComponent* Value) {
        if (Ref)
            Ref->RemoveFreeNotification(this);
        Ref = Value;
        if (Ref)
            Ref->FreeNotification(this);
    }

    bool LoadingSeenInLoaded = false;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        inherited::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == Ref)
            Ref = nullptr;
    }
    void Loaded() override {
        LoadingSeenInLoaded = ComponentState().Contains(csLoading);
        inherited::Loaded();
        Log("loaded " + fLabel);
    }

private:
    void Log(const std::string& Entry) {
        if (fJournal)
            fJournal->push_back(Entry);
    }

    std::vector<std::string>* fJournal;
    std::string fLabel;
};

TEST(ComponentTest, OwnerFreesChildrenLastFirstAfterMarkingAllDestroying) {
    std::vector<std::string> Journal;
    auto* Root = new TProbe(nullptr, &Journal, "root");
    auto* A = new TProbe(Root, &Journal, "a");
    new TProbe(A, &Journal, "a1");
    new TProbe(Root, &Journal, "b");
    ASSERT_EQ(Root->ComponentCount(), 2);
    EXPECT_EQ(Root->Components(0), A);

    delete Root;
    // The root's own destructor body runs before its base frees the children; every child
    // already sees csDestroying when it goes.
    const std::vector<std::string> Expected = {"free root destroying", "free b destroying", "free a destroying",
                                               "free a1 destroying"};
    EXPECT_EQ(Journal, Expected);
}

TEST(ComponentTest, FreeingAChildRemovesItFromItsOwner) {
    TComponent Root(nullptr);
    auto* A = new TComponent(&Root);
    auto* B = new TComponent(&Root);
    delete A;
    ASSERT_EQ(Root.ComponentCount(), 1);
    EXPECT_EQ(Root.Components(0), B);
    EXPECT_EQ(B->ComponentIndex(), 0);
    EXPECT_THROW(Root.Components(1), EListError);
}

TEST(ComponentTest, FreeNotificationClearsReferencesWhicheverSideGoesFirst) {
    // Target and watcher under different owners: only free notification can tell the watcher.
    TComponent FormA(nullptr), FormB(nullptr);
    auto* Target = new TComponent(&FormA);
    auto* Watcher = new TProbe(&FormB);
    Watcher->SetRef(Target);
    EXPECT_TRUE(Target->ComponentState().Contains(csFreeNotification));
    delete Target;
    EXPECT_EQ(Watcher->Ref, nullptr);

    // The watcher going first must leave no stale entry behind in the target: freeing the
    // target afterwards would otherwise call into freed memory (caught by the sanitizers).
    auto* Target2 = new TComponent(&FormA);
    Watcher->SetRef(Target2);
    delete Watcher;
    delete Target2;
}

TEST(ComponentTest, RemovedFreeNotificationIsNotCalled) {
    TComponent Target(nullptr);
    TProbe Watcher(nullptr);
    Watcher.SetRef(&Target);
    Watcher.SetRef(nullptr);
    Watcher.Ref = &Target; // a stale copy that a notification would clear
    {
        TComponent Other(nullptr);
        Watcher.SetRef(&Other);
    }
    EXPECT_EQ(Watcher.Ref, nullptr);
}

TEST(ComponentTest, OwnerPassesRemovalToItsOtherComponents) {
    TComponent Form(nullptr);
    auto* Target = new TComponent(&Form);
    auto* Sibling = new TProbe(&Form);
    Sibling->Ref = Target; // no free notification asked: the common owner tells
    delete Target;
    EXPECT_EQ(Sibling->Ref, nullptr);
}

class TSpecial : public TComponent {
    QUILL_CLASS(TSpecial, TComponent)

public:
    using TComponent::TComponent;
};

// Clears its reference only when the departing component is a TSpecial, as watchers that hold
// references of one class do.
class TClassWatcher : public TComponent {
    QUILL_CLASS(TClassWatcher, TComponent)

public:
    using TComponent::TComponent;
    TSpecial* Ref = nullptr;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        inherited::Notification(AComponent, Operation);
        if (Operation == opRemove && Is<TSpecial>(AComponent) && AComponent == Ref)
            Ref = nullptr;
    }
};

TEST(ComponentTest, DeletedComponentIsStillOfItsClassWhenOthersAreTold) {
    TComponent Form(nullptr), OtherForm(nullptr);
    auto* Sibling = new TSpecial(&Form);
    auto* Stranger = new TSpecial(&OtherForm);
    auto* Watcher = new TClassWatcher(&Form);

    Watcher->Ref = Sibling; // told through the common owner
    delete Sibling;
    EXPECT_EQ(Watcher->Ref, nullptr);

    Watcher->Ref = Stranger; // told through free notification
    Stranger->FreeNotification(Watcher);
    delete Stranger;
    EXPECT_EQ(Watcher->Ref, nullptr);
    EXPECT_EQ(Form.ComponentCount(), 1);
    EXPECT_EQ(OtherForm.ComponentCount(), 0);
}

TEST(ComponentTest, DestructorsStillSeeTheOwner) {
    struct TNeedsOwner : TComponent {
        using TComponent::TComponent;
        TComponent** Seen = nullptr;
        ~TNeedsOwner() override { *Seen = Owner(); }
    };
    TComponent Form(nullptr);
    TComponent* Seen = nullptr;
    auto* C = new TNeedsOwner(&Form);
    C->Seen = &Seen;
    delete C;
    EXPECT_EQ(Seen, &Form);
    EXPECT_EQ(Form.ComponentCount(), 0);
}

TEST(ComponentTest, NamesAreIdentifiersUniqueWithinTheOwnerWithoutRegardToCase) {
    TComponent Form(nullptr);
    auto* A = new TComponent(&Form);
    auto* B = new TComponent(&Form);
    A->SetName("Button1");
    EXPECT_EQ(Form.FindComponent("BUTTON1"), A);
    EXPECT_EQ(Form.FindComponent(""), nullptr);

    struct Case {
        const char* Name;
        const char* Message; // null: accepted
    };
    const Case Cases[] = {
        {"button1", "A component named button1 already exists"},
        {"1Button", "'1Button' is not a valid component name"},
        {"Save As", "'Save As' is not a valid component name"},
        {"_Save2", nullptr},
        {"", nullptr},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        if (C.Message) {
            try {
                B->SetName(C.Name);
                ADD_FAILURE() << "accepted";
            } catch (const EComponentError& E) {
                EXPECT_EQ(E.Message(), C.Message);
            }
        } else {
            B->SetName(C.Name);
            EXPECT_EQ(B->Name(), C.Name);
        }
    }
    A->SetName("BUTTON1"); // a change of case only is no clash with itself
    EXPECT_EQ(A->Name(), "BUTTON1");

    // Moving a component to an owner that already has its name fails and leaves it where it was.
    TComponent Other(nullptr);
    auto* Clash = new TComponent(&Other);
    Clash->SetName("Button1");
    EXPECT_THROW(Form.InsertComponent(Clash), EComponentError);
    EXPECT_EQ(Clash->Owner(), &Other);
}

TEST(ComponentTest, InsertAndRemoveChangeOwnershipAndNotifyTheOwner) {
    TComponent Root(nullptr), Other(nullptr);
    TComponent Loose(nullptr);
    Root.InsertComponent(&Loose);
    EXPECT_EQ(Loose.Owner(), &Root);
    Other.InsertComponent(&Loose);
    EXPECT_EQ(Root.ComponentCount(), 0);
    EXPECT_EQ(Loose.Owner(), &Other);
    Other.RemoveComponent(&Loose); // Loose lives on the stack: it must not be freed by Other
    EXPECT_EQ(Loose.Owner(), nullptr);
    EXPECT_EQ(Other.ComponentCount(), 0);
}

TEST(ComponentTest, LoadingScopeMarksTheTreeAndCallsLoadedRootFirst) {
    std::vector<std::string> Journal;
    TProbe Form(nullptr, &Journal, "form");
    auto* Early = new TProbe(&Form, &Journal, "early");
    TProbe* Late = nullptr;
    {
        TLoadingScope Loading(&Form);
        EXPECT_TRUE(Early->ComponentState().Contains(csLoading));
        Late = new TProbe(&Form, &Journal, "late");
        EXPECT_TRUE(Late->ComponentState().Contains(csLoading));
        {
            TLoadingScope Nested(Late); // already loading: the outer scope finishes it
        }
        EXPECT_TRUE(Journal.empty());
    }
    const std::vector<std::string> Expected = {"loaded form", "loaded early", "loaded late"};
    EXPECT_EQ(Journal, Expected);
    EXPECT_TRUE(Late->LoadingSeenInLoaded);
    for (TComponent* C :
         {static_cast<TComponent*>(&Form), static_cast<TComponent*>(Early), static_cast<TComponent*>(Late)})
        EXPECT_FALSE(C->ComponentState().Contains(csLoading));
}

TEST(ComponentTest, LoadingScopeLeftByAnExceptionSkipsLoaded) {
    std::vector<std::string> Journal;
    TProbe Form(nullptr, &Journal, "form");
    try {
        TLoadingScope Loading(&Form);
        throw Exception("construction failed");
    } catch (const Exception&) {
    }
    EXPECT_TRUE(Journal.empty());
    EXPECT_FALSE(Form.ComponentState().Contains(csLoading));
}

class TPoint3 : public TPersistent {
    QUILL_CLASS(TPoint3, TPersistent)

public:
    int X = 0;
    void Assign(TPersistent* Source) override {
        if (auto* P = As<TPoint3>(Source))
            X = P->X;
        else
            inherited::Assign(Source);
    }
};

class TOther : public TPersistent {
    QUILL_CLASS(TOther, TPersistent)
};

TEST(PersistentTest, AssignCopiesKnownClassesAndRaisesForOthers) {
    TPoint3 A, B;
    B.X = 7;
    A.Assign(&B);
    EXPECT_EQ(A.X, 7);

    struct Case {
        TPersistent* Dest;
        TPersistent* Source;
        const char* Message;
    };
    TOther O;
    const Case Cases[] = {
        {&A, &O, "Cannot assign a TOther to a TPoint3"},
        {&O, &A, "Cannot assign a TPoint3 to a TOther"},
        {&A, nullptr, "Cannot assign a nil to a TPoint3"},
    };
    for (const Case& C : Cases) {
        try {
            C.Dest->Assign(C.Source);
            ADD_FAILURE() << C.Message;
        } catch (const EConvertError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
    }
}

TEST(PersistentTest, NamePathOfComponentIsItsName) {
    TComponent Form(nullptr);
    auto* Child = new TComponent(&Form);
    Child->SetName("Edit1");
    EXPECT_EQ(Child->GetNamePath(), "Edit1");
    EXPECT_EQ(Child->GetOwner(), &Form);
    TOther O;
    EXPECT_EQ(O.GetNamePath(), "TOther");
}

} // namespace
