#pragma once

#include "ui/UMongoCollectionDestController.h"
#include "ui/UMongoCollectionFieldMapController.h"
#include "ui/UPartUIPackage.h"
#include "ui/UWizardDlg.h"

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
