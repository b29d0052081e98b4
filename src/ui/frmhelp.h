#pragma once
// The program's manual in a window of its own: the HTML pages compiled into
// the program, a contents list made from the links of the first page, back
// and forward through the pages visited, and a find bar for the page on show.
// One window per owner; closing it only hides it, so its history survives.

#include <QMainWindow>
#include <QUrl>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QWidget;

namespace kelvane {

class frmHelp : public QMainWindow {
    Q_OBJECT

public:
    // The manual's first page, the contents.
    static QUrl manualHome();

    explicit frmHelp(QWidget *parent = nullptr, const QUrl &home = manualHome());

    // Shows the help window of `owner`, creating it at the first page on
    // first use, and brings it to the front.
    static frmHelp *showManual(QWidget *owner);

    void showPage(const QUrl &url);
    void goHome();
    // Opens the find bar with the field selected; closeFind hides it.
    void startFind();
    void closeFind();
    // Looks for the find field's text after (or before) the current
    // selection, wrapping round the page; false when the page lacks it.
    bool findNext(bool backwards = false);

    QTextBrowser *browser() const { return m_browser; }
    QListWidget *contents() const { return m_contents; }
    QLineEdit *findField() const { return m_findField; }
    QWidget *findBar() const { return m_findBar; }
    QAction *action(const char *name) const;

protected:
    // Escape closes the find bar; Shift+Enter in the find field looks back.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFindBar();
    void buildActions();
    void buildContents();
    void pageChanged(const QUrl &url);
    void findChanged();
    void showFindResult(bool found);
    void zoom(int steps);

    QUrl m_home;
    QTextBrowser *m_browser = nullptr;
    QListWidget *m_contents = nullptr;
    QWidget *m_findBar = nullptr;
    QLineEdit *m_findField = nullptr;
    QLabel *m_findStatus = nullptr;
    int m_zoom = 0;  // font steps away from the pages' own size
};

}  // namespace kelvane
