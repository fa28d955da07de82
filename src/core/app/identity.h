#pragma once
#include <QString>

// The program's web site and contact address.
inline const QString kWebAddress = QStringLiteral("https://versalio.example.org");
inline const QString kWebAddressShown = QStringLiteral("www.versalio.example.org");
inline const QString kContactEmail = QStringLiteral("info@versalio.example.org");
