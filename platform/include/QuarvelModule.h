#pragma once

#include <QString>
#include <QtPlugin>

class QuarvelHost;

// The interface every Quarvel module implements. The host loads the plug-in,
// reads its identity and calls install() once with its services.
class QuarvelModule
{
public:
    virtual ~QuarvelModule() = default;

    // Version of the host interface the module was written for.
    virtual int apiVersion() const = 0;
    // Product number; the same number the module passes to the host wherever
    // the host asks which product is calling.
    virtual int product() const = 0;
    // Display name of the module.
    virtual QString name() const = 0;
    // Module version text.
    virtual QString version() const = 0;
    // Called once, on the user-interface thread, after the identity was read.
    // The host outlives everything the module registers through it.
    virtual void install(QuarvelHost* host) = 0;
};

#define QuarvelModule_iid "br.com.quarvel.Module/1"
Q_DECLARE_INTERFACE(QuarvelModule, QuarvelModule_iid)
