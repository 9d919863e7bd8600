#pragma once

#include "core/document.h"

// A document of the provided-meal or order store until its own kind is built. A provided meal
// or an order owns rows beyond its information row (its calendar, person counts, order lines),
// so deleting one is not available yet; folders behave as in every store.
class TProvisionFile : public TSVFile {
public:
    using TSVFile::TSVFile;
    bool Delete() override;
};
