#pragma once

// The program-wide objects over a test installation, made by the program's own owner in the
// program's start order (core/program_objects.h), each in its global reference while the context
// lives and cleared again in reverse order. A context makes the parts its tests need: always the
// application context with its error log, fresh front and work databases and the shared
// connection; with tables also the nutrient property tables and the three master lists.

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/master_lists.h"
#include "core/nutrient_properties.h"
#include "core/program_objects.h"

#include "support/installation.h"

class TestProgramContext {
public:
    enum class Tables { None, PropertiesAndLists };

    TestProgramContext(const TestInstallation& installation, Tables tables,
                       TProgramObjects::TParts further = 0);

    TSorvane* Context() const { return Sorvane; }

private:
    TProgramObjects objects_;
};
