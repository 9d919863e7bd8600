#include "support/program_context.h"

TestProgramContext::TestProgramContext(const TestInstallation& installation, Tables tables)
{
    log_ = std::make_unique<TSVErr>(installation.dbDir());
    SVErr = log_.get();
    context_ = std::make_unique<TSorvane>(installation.selfPath(), installation.userHive());
    Sorvane = context_.get();
    Sorvane->ClearWorks();
    Sorvane->CreateConnection();
    if (tables == Tables::None)
        return;
    db::Connection* con = Sorvane->ROCon();
    properties_ = std::make_unique<TNutritionPropertys>(con);
    NutritionPropertys = properties_.get();
    ibProperties_ = std::make_unique<TIBNutritionPropertys>(con);
    IBNutritionPropertys = ibProperties_.get();
    gun_ = std::make_unique<TGunList>(con);
    GunList = gun_.get();
    tou_ = std::make_unique<TTouList>(con);
    TouList = tou_.get();
    zin_ = std::make_unique<TZinList>(con);
    ZinList = zin_.get();
}

TestProgramContext::~TestProgramContext()
{
    ZinList = nullptr;
    TouList = nullptr;
    GunList = nullptr;
    IBNutritionPropertys = nullptr;
    NutritionPropertys = nullptr;
    zin_.reset();
    tou_.reset();
    gun_.reset();
    ibProperties_.reset();
    properties_.reset();
    Sorvane = nullptr;
    context_.reset();
    SVErr = nullptr;
    log_.reset();
}
