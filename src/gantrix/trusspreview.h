#pragma once
// A live drawing of the truss Gantrix is about to write: members, joints with
// their numbers while there is room for them, the supports (a triangle for a
// pin, a triangle on rollers for a roller) and the joint loads as arrows.

#include <QString>
#include <QWidget>

#include "model/truss.h"

namespace kelvane::gantrix {

class TrussPreview : public QWidget {
    Q_OBJECT

public:
    explicit TrussPreview(QWidget *parent = nullptr);

    void setModel(const TrussModel &model);
    // Shown in place of a drawing while the values describe no truss.
    void setNotice(const QString &notice);

    QSize sizeHint() const override { return {560, 320}; }
    QSize minimumSizeHint() const override { return {240, 160}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TrussModel m_model;
    QString m_notice;
};

}  // namespace kelvane::gantrix
