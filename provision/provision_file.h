#pragma once

#include "core/document.h"

// A document of the order store until its own kind is built. An order owns rows beyond its
// information row (its grouping and order lines), so deleting one is not available yet; folders
// behave as in every store.
class TProvisionFile : public TSVFile {
public:
    using TSVFile::TSVFile;
    bool Delete() override;
};
