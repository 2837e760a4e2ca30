#pragma once

#include <QObject>

#include "QuarvelModule.h"

// The module's one object towards the host. It keeps nothing: install()
// hands everything it builds to the host.
class ZelvarModule : public QObject, public QuarvelModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuarvelModule_iid FILE "ZelvarModule.json")
    Q_INTERFACES(QuarvelModule)

public:
    int apiVersion() const override;
    int product() const override;
    QString name() const override;
    QString version() const override;
    void install(QuarvelHost* host) override;
};
