#pragma once

// The program-wide objects over a test installation, each put into its global reference while
// the context lives and cleared again in reverse order: the error log, the application context
// with fresh front and work databases and its shared connection, and, when asked for, the
// nutrient property tables and the three master lists.

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/master_lists.h"
#include "core/nutrient_properties.h"

#include "support/installation.h"

#include <memory>

class TestProgramContext {
public:
    enum class Tables { None, PropertiesAndLists };

    TestProgramContext(const TestInstallation& installation, Tables tables);
    ~TestProgramContext();
    TestProgramContext(const TestProgramContext&) = delete;
    TestProgramContext& operator=(const TestProgramContext&) = delete;

    TSorvane* Context() const { return context_.get(); }

private:
    std::unique_ptr<TSVErr> log_;
    std::unique_ptr<TSorvane> context_;
    std::unique_ptr<TNutritionPropertys> properties_;
    std::unique_ptr<TIBNutritionPropertys> ibProperties_;
    std::unique_ptr<TGunList> gun_;
    std::unique_ptr<TTouList> tou_;
    std::unique_ptr<TZinList> zin_;
};
