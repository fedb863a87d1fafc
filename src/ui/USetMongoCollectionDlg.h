#pragma once

#include "ui/UWizardDlg.h"

// The target page of a one-collection session: the collection, the load type
// and the map of source columns to document fields.
class TSetMongoCollectionDlg : public TWizardDlg {
public:
    explicit TSetMongoCollectionDlg(QWidget *parent = nullptr);
};
