// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's messenger: the question before unsaved changes are lost
// offers its three answers with access keys, and Escape cancels.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/qtmessenger.h"
#include "screenshot.h"

namespace kelvane {
namespace {

TEST(QtMessenger, SaveQuestionButtonsHaveAccessKeys)
{
    QtMessenger messenger;
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton *button : box->buttons())
            texts << button->text();
        testing::saveScreenshot(*box, "save_question");
        box->reject();
    });
    EXPECT_EQ(messenger.askSaveChanges("The model a.kvn has changes that have not been saved.",
                                       programTitle),
              SaveAnswer::Cancel);
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"&Cancel", "&Discard", "&Save"}));
}

}  // namespace
}  // namespace kelvane
