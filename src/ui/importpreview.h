// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The import dialogs' picture of the model an import gives: members, joints
// (the open model's in grey when the import is added to it), supports and
// loads, fitted to the widget, y upwards.

#include <QWidget>

#include "model/truss.h"

namespace kelvane {

class ImportPreview : public QWidget {
public:
    explicit ImportPreview(QWidget *parent = nullptr);

    // firstNew: the first joint and member the import adds (1 when it
    // replaces the model); those before it are drawn in grey.
    void showModel(const TrussModel &model, int firstNewJoint, int firstNewMember);
    void showNothing(const QString &why);

    QSize sizeHint() const override { return {360, 240}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TrussModel m_model;
    int m_firstNewJoint = 1;
    int m_firstNewMember = 1;
    QString m_why;
};

}  // namespace kelvane
