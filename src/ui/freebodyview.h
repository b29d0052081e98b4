// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small drawing of a free body for the hand-method windows: the truss in
// grey, the free body's joints and members in black (members cut by the
// free body as stubs to their middle), and the forces on it as arrows, each
// named, with its value once known. Unknown forces are drawn red as tension,
// known ones black, forces found in this step blue.
//
// With cutting on (the method of sections) a line dragged across the drawing
// cuts the members it crosses, and a click picks the side by the joint
// nearest the pointer.

#include <vector>

#include <QPointF>
#include <QWidget>

#include "model/truss.h"
#include "teaching/joints.h"

namespace kelvane {

class FreeBodyView : public QWidget {
    Q_OBJECT
public:
    explicit FreeBodyView(QWidget *parent = nullptr);

    void setTruss(const TrussModel &model);
    // The free body: its joints, the members cut (drawn as stubs, dashed red
    // when marked cut) and the forces on it.
    void setFreeBody(const std::vector<int> &joints, const std::vector<int> &cut,
                     const std::vector<FreeBodyForce> &forces);
    void setCutting(bool on) { m_cutting = on; }

    // Model point (m) to widget pixels and back.
    QPointF toPixels(double x, double y) const;
    void toModel(QPointF pixel, double &x, double &y) const;

signals:
    // A line was drawn from (x1, y1) to (x2, y2), in m.
    void lineDrawn(double x1, double y1, double x2, double y2);
    void jointPicked(int joint);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fit();
    bool inBody(int joint) const;

    TrussModel m_model;
    TrussFreeBody m_body;
    std::vector<int> m_joints;
    std::vector<int> m_cut;
    std::vector<FreeBodyForce> m_forces;
    bool m_cutting = false;
    bool m_dragging = false;
    QPointF m_pressAt, m_dragTo;
    double m_scale = 1;         // pixels per m
    double m_x0 = 0, m_y0 = 0;  // model point at the widget's centre, m
};

}  // namespace kelvane
