#pragma once

// The indirect objects of a PDF file and the document-level ones: catalog, page tree, page and
// information dictionary. Every object takes the next number of its writer when it is
// constructed and is owned by the writer; create objects only with TPDFMaker::NewObject.

#include "pdf/writer/pdf_types.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TPDFMaker;
class TPDFContents;

class TPDFObject {
public:
    explicit TPDFObject(TPDFMaker& owner);
    virtual ~TPDFObject() = default;
    TPDFObject(const TPDFObject&) = delete;
    TPDFObject& operator=(const TPDFObject&) = delete;

    // 1-based object number.
    int ObjectID() const { return FObjectID; }
    // What stands between the "obj" line and "endobj"; empty in the base.
    virtual QByteArray GetObjectBody() const { return {}; }
    // Appends the body to `out`; a large body writes itself without a copy.
    virtual void AppendObjectBody(QByteArray& out) const { out += GetObjectBody(); }
    // Appends the whole object as the file holds it.
    void AppendObjectString(QByteArray& out) const;
    // "n 0 R".
    QByteArray Reference() const;

protected:
    TPDFMaker& Owner() const { return FOwner; }

private:
    TPDFMaker& FOwner;
    int FObjectID;
};

// An ordered list of objects that owns none of them.
class TPDFObjectList {
public:
    int Count() const { return int(FItems.size()); }
    // Appends and returns the 0-based index; -1 (nothing added) for a null item.
    int AddItem(TPDFObject* item);
    // Raises "Internel Error Invalid Index %d" outside 0 .. Count - 1.
    TPDFObject* GetItem(int index) const;
    void Clear() { FItems.clear(); }

private:
    std::vector<TPDFObject*> FItems;
};

class TPDFPages;

class TPDFCatalog : public TPDFObject {
public:
    // Takes its number, then creates the page tree root.
    explicit TPDFCatalog(TPDFMaker& owner);
    QByteArray GetObjectBody() const override;
    TPDFPages* Pages() const { return FPages; }

private:
    TPDFPages* FPages;
};

class TPDFPage;

class TPDFPages : public TPDFObject {
public:
    explicit TPDFPages(TPDFMaker& owner);
    QByteArray GetObjectBody() const override;

    // Creates a page with its contents and appends its number to the kids: the page itself is
    // written and freed when it ends.
    TPDFPage* AddPage();
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Values of 0 or less are ignored.
    void SetWidth(int value);
    void SetHeight(int value);

private:
    std::vector<int> FKids;
    int FWidth = 596;
    int FHeight = 842;
};

class TPDFPage : public TPDFObject {
public:
    // Takes its number, then creates its contents.
    TPDFPage(TPDFMaker& owner, TPDFPages* parent);
    QByteArray GetObjectBody() const override;
    TPDFContents* Contents() const { return FContents; }
    TPDFPages* Parent() const { return FParent; }

private:
    TPDFPages* FParent;
    TPDFContents* FContents;
};

// The document information dictionary; the time written is that of writing the file.
class TPDFInfo : public TPDFObject {
public:
    explicit TPDFInfo(TPDFMaker& owner) : TPDFObject(owner) {}
    QByteArray GetObjectBody() const override;
};
