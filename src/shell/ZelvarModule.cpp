#include "shell/ZelvarModule.h"

// The plug-in instance function that moc generates for Q_PLUGIN_METADATA
// keeps the object in a function-level guarded pointer and creates it again
// when the host has deleted it; the metadata comes from ZelvarModule.json.

int ZelvarModule::apiVersion() const { return 15; }

int ZelvarModule::product() const { return 8; }

QString ZelvarModule::name() const { return QStringLiteral("Quarvel Zelvar"); }

QString ZelvarModule::version() const { return QStringLiteral("1.0"); }

void ZelvarModule::install(QuarvelHost*) {}
