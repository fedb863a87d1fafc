#pragma once

#include "ui_wizard/UMongoCollectionDestController.h"
#include "ui_wizard/UMongoCollectionFieldMapController.h"
#include "ui_wizard/UPartUIPackage.h"
#include "ui_wizard/UWizardDlg.h"

#include <memory>

// The target page of a one-collection session: the collection, the load type
// and the map of source columns to document fields.
class TSetMongoCollectionDlg : public TWizardDlg {
public:
    using TController = TMongoCollectionDestController;
    using TFieldMapController = TMongoCollectionFieldMapController;
    // The collection and the load type.
    static std::unique_ptr<TPartUIPackage> NewPart();
    // The columns map and its buttons.
    static std::unique_ptr<TPartUIPackage> NewFieldMapPart();

    explicit TSetMongoCollectionDlg(QWidget *parent = nullptr);
};
