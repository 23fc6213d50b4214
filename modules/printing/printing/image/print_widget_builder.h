#pragma once

#include "data/entities/printing/print_option_dto.h"
#include "printing/image/print_block.h"
#include "printing/model/print_data.h"
#include "printing/print_template/component_config.h"

#include <QByteArray>
#include <optional>

// What an image-mode layout reads besides the print data: the shop's print options (version
// line, logo size), the program's version, the interface language and the shop logo. Read on the
// UI thread when the tree is built, so the worker that paints it touches no singleton.
struct PrintImageEnvironment {
    PrintOptionDto printOption;
    QString appVersion;
    QString languageCode = QStringLiteral("en");
    std::optional<QByteArray> logo;

    // The running program's: shop options, AppInfo, LogoManager.
    static PrintImageEnvironment standard();
};

// Lays out one printout as a column of blocks, one per enabled template component whose data is
// there, in the template's layout order, ending with the program's version line. Previews pass
// forPrinting false (the configured weights) and the template editor its configs being edited.
class PrintWidgetBuilder {
public:
    static PrintBlockPtr build(const PrintData& data, const ConfigMap* customConfigs,
                               bool forPrinting, const PrintImageEnvironment& environment);
    static PrintBlockPtr build(const PrintData& data, const ConfigMap* customConfigs = nullptr,
                               bool forPrinting = true);

    // Whether a component has what it shows; components without a test always pass.
    static bool shouldRender(ComponentId id, const PrintData& data);
    // The block of one component, or null when it prints nothing.
    static PrintBlockPtr buildComponent(const ComponentConfig& config, const PrintData& data,
                                        bool forPrinting, const ConfigMap& configs,
                                        const PrintImageEnvironment& environment);
};
