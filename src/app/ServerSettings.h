#pragma once

#include <QString>

// Reads the database account of the session from the machine-wide settings. Returns false
// (outputs untouched) when the product key does not exist; otherwise assigns each output
// whose value exists and returns true, also when values are missing.
bool ReadServerSettings(QString& serviceName, QString& userName, QString& password);
