// SPDX-License-Identifier: GPL-3.0-or-later
// Times the stiffness equations panel on a line of N joints (default 4999, the
// largest model the data grids offer): Show Force, Show Global K, Restrict
// DOFs, a paint scrolled to the far corner, and the text of the largest
// selection Copy accepts. Usage: equations_bench [joints]

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "messages/headlessmessenger.h"
#include "ui/equationspanel.h"

namespace {

using namespace kelvane;

class PrintingMessenger : public HeadlessMessenger {
public:
    void message(const std::string &text, MessageIcon, const std::string &) override
    {
        std::cerr << "message: " << text << "\n";
    }
    std::string clipboardText() override { return m_clipboard; }
    void setClipboardText(const std::string &text) override { m_clipboard = text; }

private:
    std::string m_clipboard;
};

class BenchHost : public EquationsHost {
public:
    TrussModel &model() override { return m_model; }
    Messenger &messenger() override { return m_messenger; }
    void runAnalysis() override {}

    // Joints 4 m apart along x, all held in y, the first pinned; 10 kN at the
    // last; bars E 200 kN/mm2, A 1000 mm2 between neighbours.
    void makeLine(int joints)
    {
        m_model.nodeCount = static_cast<std::int16_t>(joints);
        m_model.memberCount = static_cast<std::int16_t>(joints - 1);
        m_model.resetTables();
        for (int n = 1; n <= joints; ++n) {
            m_model.nodes(n, NODE_X) = static_cast<float>(4 * (n - 1));
            m_model.nodes(n, NODE_SUPPORT) = n == 1 ? 3.0f : 1.0f;
        }
        m_model.nodes(joints, NODE_FX) = 10.0f;
        for (int b = 1; b < joints; ++b) {
            m_model.members(b, MEMBER_NODE_I) = static_cast<float>(b);
            m_model.members(b, MEMBER_NODE_J) = static_cast<float>(b + 1);
            m_model.members(b, MEMBER_E) = 200.0f;
            m_model.members(b, MEMBER_A) = 1000.0f;
        }
    }

private:
    TrussModel m_model;
    PrintingMessenger m_messenger;
};

template <typename Step> void timed(const char *what, Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    std::printf("%-34s %9.1f ms\n", what, static_cast<double>(timer.nsecsElapsed()) / 1e6);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int joints = argc > 1 ? std::atoi(argv[1]) : 4999;
    if (joints < 2 || joints > 16383) {
        std::fprintf(stderr, "joints must be 2..16383\n");
        return 1;
    }

    BenchHost host;
    host.makeLine(joints);
    EquationSteps steps(host);
    EquationsPanel panel(steps);
    panel.resize(1000, 700);
    std::printf("%d joints, a %d x %d stiffness matrix\n", joints, 2 * joints, 2 * joints);

    timed("Reset and show", [&] {
        panel.Reset(joints);
        panel.show();
        QApplication::processEvents();
    });
    auto *grK = panel.findChild<HeadedGridView *>("grK");
    timed("Show Force", [&] { panel.showForces(); });
    timed("Show Global K", [&] { panel.showGlobalK(); });
    timed("paint", [&] { panel.grab(); });
    timed("scroll to the far corner and paint", [&] {
        grK->scrollTo(grK->model()->index(2 * joints - 1, 2 * joints - 1));
        panel.grab();
    });
    timed("Restrict DOFs and paint", [&] {
        panel.restrictDofs();
        panel.grab();
    });
    timed("text of the largest copied selection", [&] {
        const auto *model = grK->model();
        const int side = std::min(2000, 2 * joints);
        grK->selectionModel()->select(
            QItemSelection(model->index(0, 0), model->index(side - 1, side - 1)),
            QItemSelectionModel::ClearAndSelect);
        panel.setActiveGrid(grK);
        panel.copyActiveGrid();
    });
    std::printf("clipboard holds %zu bytes\n", host.messenger().clipboardText().size());
    return 0;
}
