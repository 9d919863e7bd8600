#pragma once

// A document that owns a diary of its own (a person and its diary, a provided meal and its menu
// calendar): its row names the code of the diary, and the diary goes when the document goes.

#include "core/document.h"
#include "core/types.h"

class TDiFile;

class TDiaryOwnerFile : public TSVFile {
public:
    // The code of the diary; 0 while the document has none.
    int DiaryCD() const { return FDiaryCd; }
    void SetDiaryCD(int value) { FDiaryCd = value; }
    // The diary in the program's diary store; none while the document has none, or when the code
    // names a diary that is gone or of another kind.
    TDiFile* Diary() const;

    // Nothing: the editor saves the document's content.
    bool Save() override;
    // Deletes the document (refused while it is open in its editor), then its diary through the
    // diary store.
    bool Delete() override;

protected:
    // The document of `info`, whose ExtData is the code of its diary of the kind `diaryKind`.
    TDiaryOwnerFile(const TFileInfo& info, TSVFileType diaryKind);

    int FDiaryCd = 0;

private:
    TSVFileType FDiaryKind;
};
