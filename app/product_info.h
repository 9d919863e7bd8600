#pragma once

#include <QString>

// The maker's notice line on the splash and product information windows.
inline const QString kMakerNotice = QStringLiteral("Copyright (C) Velmora Co., Ltd. All rights reserved.");
