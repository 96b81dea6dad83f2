// The form storage's readers on any settings file: the stored window placement and the published properties
// of a form's components (every kind, string lists and collections with their stored counts) read without
// fault; stored counts stay within their bound; and what was read, written back and read into a fresh form,
// comes back the same. Every value of the file also survives the quoting writer.
// Input: the file's bytes; the form's section is [TFuzzForm].
#include "fuzz/FuzzSupport.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"
#include "support/KitAppUtils.h"
#include "support/KitProps.h"
#include "tests/support/StoredWidget.h"

#include <cmath>
#include <fstream>
#include <memory>

namespace {

constexpr char Section[] = "TFuzzForm";
constexpr char Suffix[] = "(1024x768)";

void WriteFileBytes(const std::string& FileName, std::string_view Bytes) {
    std::ofstream File(FileName, std::ios::binary | std::ios::trunc);
    File.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// A form of two widgets whose every property is named in its stored list.
struct TFuzzForm {
    std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
    TStringList Stored;

    TFuzzForm() {
        for (const char* Name : {"Widget1", "Widget2"}) {
            auto* Widget = new TStoredWidget(Root.get());
            Widget->SetName(Name);
            for (const TPropInfo* Prop : GetPropList(TStoredWidget::StaticClass(), tkAny))
                Stored.Add(AnsiString(Name) + "." + Prop->Name());
        }
        TidyStoredList(Root.get(), &Stored, TTidyDirection::FromForm);
    }
    TStoredWidget* Widget(int Index) const { return static_cast<TStoredWidget*>(Root->Components(Index)); }
};

// The storage callbacks of a form storage, on one ini file.
struct TIniCallbacks {
    TIniFile Ini;
    AnsiString Read(const AnsiString& S, const AnsiString& Ident, const AnsiString& Default) {
        return IniReadString(&Ini, S, Ident, Default);
    }
    void Write(const AnsiString& S, const AnsiString& Ident, const AnsiString& Value) {
        IniWriteString(&Ini, S, Ident, Value);
    }
    void Erase(const AnsiString& S) { Ini.EraseSection(S); }
};

std::unique_ptr<TKitPropsStorage> MakeStorage(TIniCallbacks& Callbacks) {
    auto Storage = std::make_unique<TKitPropsStorage>();
    Storage->SetSection(Section);
    Storage->OnReadString = {&Callbacks, &TIniCallbacks::Read};
    Storage->OnWriteString = {&Callbacks, &TIniCallbacks::Write};
    Storage->OnEraseSection = {&Callbacks, &TIniCallbacks::Erase};
    return Storage;
}

void Load(TFuzzForm& Form, TIniCallbacks& Callbacks) {
    MakeStorage(Callbacks)->LoadComponents(Form.Root.get(), &Form.Stored);
}

bool SameFloat(double A, double B, double Tolerance) {
    if (std::isnan(A) || std::isnan(B))
        return std::isnan(A) && std::isnan(B);
    return A == B || std::fabs(A - B) <= Tolerance * std::fmax(std::fabs(A), std::fabs(B));
}

void CheckSame(const TStoredWidget* A, const TStoredWidget* B) {
    for (const TPropInfo* Prop : GetPropList(TStoredWidget::StaticClass(), tkAny - TTypeKinds{tkClass, tkMethod})) {
        if (Prop->Kind() == tkFloat) // the stored digits name a value next to the one read, not always it
            FUZZ_CHECK(
                SameFloat(GetFloatProp(A, Prop), GetFloatProp(B, Prop), Prop->FloatType() == ftSingle ? 1e-6 : 1e-14));
        else
            FUZZ_CHECK(GetPropText(A, Prop) == GetPropText(B, Prop));
    }
    FUZZ_CHECK((A->Buddy ? A->Buddy->Name() : "") == (B->Buddy ? B->Buddy->Name() : ""));
    FUZZ_CHECK(A->Items()->Equals(B->Items()));
    FUZZ_CHECK(A->Columns()->Count() == B->Columns()->Count());
    for (int I = 0; I < A->Columns()->Count(); ++I) {
        const TStoredColumn* CA = A->Column(I);
        const TStoredColumn* CB = B->Column(I);
        FUZZ_CHECK(CA->Title == CB->Title && CA->Width == CB->Width);
    }
    FUZZ_CHECK(A->Font()->Color == B->Font()->Color && A->Font()->Name == B->Font()->Name);
}

void CheckPlacement(TIniCallbacks& Source, TIniCallbacks& Copy) {
    TKitWindowPlacement Read{1, 2, {3, 4}, {5, 6}, {7, 8, 9, 10}};
    const bool Loaded = ReadStoredPosition(&Source.Ini, Section, Suffix, 96, Rect(10, 20, 110, 220), Read);
    if (Loaded)
        FUZZ_CHECK(!ReadPlacementString(&Source.Ini, Section, "MinMaxPos", Suffix).empty() ||
                   !ReadPlacementString(&Source.Ini, Section, "NormPos", Suffix).empty());
    // Written back, the placement reads the same.
    WriteStoredPlacement(&Copy.Ini, Section, Suffix, Read, 96);
    TKitWindowPlacement Again;
    FUZZ_CHECK(ReadStoredPosition(&Copy.Ini, Section, Suffix, 96, Rect(0, 0, 1, 1), Again));
    FUZZ_CHECK(Again.Flags == Read.Flags);
    FUZZ_CHECK(Again.MinPosition == Read.MinPosition && Again.MaxPosition == Read.MaxPosition);
    FUZZ_CHECK(Again.NormalPosition == Read.NormalPosition);
}

// Every value of the file, written through the quoting writer, reads back as it was read.
void CheckValuesSurviveWriting(TIniCallbacks& Source, TIniCallbacks& Copy) {
    TStringList Sections;
    Source.Ini.ReadSections(&Sections);
    for (int S = 0; S < Sections.Count(); ++S) {
        TStringList Keys;
        Source.Ini.ReadSection(Sections[S], &Keys);
        for (int K = 0; K < Keys.Count(); ++K) {
            const AnsiString Value = Source.Ini.ReadString(Sections[S], Keys[K], "");
            Copy.Write(Sections[S], Keys[K], Value);
            FUZZ_CHECK(Copy.Read(Sections[S], Keys[K], "\r\n") == Value);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Folder = FuzzScratchDir() + "/";
    for (const char* Name : {"read.ini", "placement.ini", "values.ini", "stored.ini"})
        DeleteFile(Folder + Name);
    WriteFileBytes(Folder + "read.ini", std::string_view(reinterpret_cast<const char*>(Data), Size));
    TIniCallbacks Source{TIniFile(Folder + "read.ini")};

    TIniCallbacks PlacementCopy{TIniFile(Folder + "placement.ini")};
    CheckPlacement(Source, PlacementCopy);
    TIniCallbacks ValuesCopy{TIniFile(Folder + "values.ini")};
    CheckValuesSurviveWriting(Source, ValuesCopy);

    TFuzzForm First;
    Load(First, Source);
    for (int I = 0; I < 2; ++I) {
        FUZZ_CHECK(First.Widget(I)->Items()->Count() <= MaxStoredCount);
        FUZZ_CHECK(First.Widget(I)->Columns()->Count() <= MaxStoredCount);
    }

    TIniCallbacks Stored{TIniFile(Folder + "stored.ini")};
    MakeStorage(Stored)->StoreComponents(First.Root.get(), &First.Stored);
    TFuzzForm Second;
    Load(Second, Stored);
    for (int I = 0; I < 2; ++I)
        CheckSame(First.Widget(I), Second.Widget(I));
    return 0;
}
