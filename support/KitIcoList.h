// A list of icons that owns them, tells of every change (also of changes to the icons themselves) and streams
// itself as one block: the count, then each icon's size and icon file.
#pragma once

#include "platform/core/Events.h"
#include "platform/core/Streams.h"
#include "platform/win/Graphics.h"

#include <memory>
#include <vector>

class TKitIconList : public TPersistent {
    QUILL_CLASS(TKitIconList, TPersistent)
public:
    TKitIconList() = default;
    ~TKitIconList() override;

    void Assign(TPersistent* Source) override;

    // The icon at Index, or null for an empty entry; raises EListError outside 0..Count-1.
    TIcon* Get(int Index) const;
    int GetCount() const noexcept { return static_cast<int>(fList.size()); }
    int Count() const noexcept { return GetCount(); }
    // Index = Count appends an entry first; the entry is then assigned from Icon.
    void Put(int Index, TIcon* Icon);
    // Appends a copy of Icon (an empty entry for null); returns its index.
    int Add(TIcon* Icon);
    int AddResource(HINSTANCE Instance, const AnsiString& ResName);
    void Insert(int Index, TIcon* Icon);
    void InsertResource(int Index, HINSTANCE Instance, const AnsiString& ResName);
    void Delete(int Index);
    void Clear();
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    int IndexOf(const TIcon* Icon) const noexcept;

    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream);

    // Nested; the change is told when the outermost update ends.
    void BeginUpdate() noexcept { ++fUpdateCount; }
    void EndUpdate();

    TNotifyEvent OnChange;

protected:
    virtual void Changed();

private:
    class TUpdate;
    void CheckIndex(int Index, int Limit) const;
    void Adopt(int Index, std::unique_ptr<TIcon> Icon);
    std::unique_ptr<TIcon> CopyOf(TIcon* Icon);
    void IconChanged(TObject* Sender);

    std::vector<std::unique_ptr<TIcon>> fList;
    int fUpdateCount = 0;
};
