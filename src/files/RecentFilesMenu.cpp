#include "files/RecentFilesMenu.h"

#include "common/ToolTips.h"
#include "files/PathCaptions.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

namespace {

bool selectable(const QAction* item)
{
    return !item->isSeparator() && item->isVisible() && item->isEnabled();
}

} // namespace

RecentFilesMenu::RecentFilesMenu(QMenu* menu, int fixedHead, Chooser chosen)
    : menu_(menu), fixedHead_(fixedHead), chosen_(std::move(chosen))
{
    menu_->setToolTipsVisible(true);
    menu_->installEventFilter(this);
}

void RecentFilesMenu::showItems(const QStringList& paths)
{
    dropForeignItems();
    paths_ = paths;
    first_ = 0;
    wheelAngle_ = 0;
    menu_->setMinimumWidth(0);
    setRowCount(std::min(paths_.size(), rowsThatFit()));
    fill();
}

// Items someone else put after the head are no part of the list.
void RecentFilesMenu::dropForeignItems()
{
    const QList<QAction*> items = menu_->actions().mid(fixedHead_);
    for (QAction* item : items) {
        if (!rows_.contains(item)) {
            menu_->removeAction(item);
            item->deleteLater();
        }
    }
    rows_.removeIf([&](QAction* row) { return !items.contains(row); });
}

// As many rows as the menu's screen holds below the head, each as high as a file's row. A
// separator's row is lower, so the menu stays on the screen whichever rows show separators.
qsizetype RecentFilesMenu::rowsThatFit()
{
    setRowCount(std::min(paths_.size(), std::max<qsizetype>(rows_.size(), 2)));
    fill();
    const auto file = std::find_if(rows_.cbegin(), rows_.cend(), selectable);
    if (file == rows_.cend())
        return rows_.size();
    const QList<QAction*> items = menu_->actions();
    const int margin = menu_->actionGeometry(items.first()).top();
    const int headEnd =
        fixedHead_ > 0 ? menu_->actionGeometry(items.at(fixedHead_ - 1)).bottom() + 1 : margin;
    const int rowHeight = std::max(1, menu_->actionGeometry(*file).height());
    const int screenHeight = menu_->screen()->availableGeometry().height();
    return std::max(1, (screenHeight - headEnd - margin) / rowHeight);
}

// Rows are added and taken at the end; a row taken is deleted later, since the item being
// clicked may still be on the stack when the menu is rebuilt during the wait that opening a
// file does.
void RecentFilesMenu::setRowCount(qsizetype count)
{
    QList<QAction*> added;
    while (rows_.size() + added.size() < count)
        added.append(makeRow());
    menu_->addActions(added);
    rows_ += added;
    while (rows_.size() > count) {
        QAction* row = rows_.takeLast();
        menu_->removeAction(row);
        row->deleteLater();
    }
}

QAction* RecentFilesMenu::makeRow()
{
    auto* row = new QAction(menu_);
    // The path is read at the click: a row shows another file after each scroll.
    connect(row, &QAction::triggered, row, [this, row] { chosen_(row->data().toString()); });
    return row;
}

// The rows show the list from the entry first_ on. A shown menu keeps its width while rows
// change under it, rather than jumping with the width of the files in view; and it stays on
// the screen when a separator scrolled out for a file makes it taller, as Qt would have placed
// a menu of that height.
void RecentFilesMenu::fill()
{
    const bool shown = menu_->isVisible();
    if (shown)
        menu_->setMinimumWidth(menu_->width());
    PathCaptions captions(menu_->font());
    for (qsizetype i = 0; i < rows_.size(); ++i)
        setItem(rows_.at(i), paths_.at(first_ + i), captions);
    if (shown)
        keepOnScreen();
}

// Moved up as far as its new height needs, and given that height in the same step, never
// taller than the screen.
void RecentFilesMenu::keepOnScreen()
{
    const QRect screen = menu_->screen()->availableGeometry();
    const int height = std::min(menu_->sizeHint().height(), screen.height());
    const int top = std::clamp(menu_->y(), screen.top(), screen.bottom() + 1 - height);
    menu_->setGeometry(menu_->x(), top, menu_->width(), height);
}

// An empty path stands for a separator. The item is found and opened by its path, never by
// its caption, which may be cut.
bool RecentFilesMenu::standsFor(const QAction* item, const QString& path)
{
    return item->isSeparator() == path.isEmpty() && item->data().toString() == path;
}

void RecentFilesMenu::setItem(QAction* item, const QString& path, PathCaptions& captions)
{
    if (standsFor(item, path))
        return;
    item->setSeparator(path.isEmpty());
    item->setText(captions.captionOf(path));
    item->setToolTip(plainToolTip(path));
    item->setData(path);
}

bool RecentFilesMenu::removeItem(const QString& path)
{
    const qsizetype entry = path.isEmpty() ? -1 : paths_.lastIndexOf(path);
    if (entry < 0)
        return false;
    paths_.removeAt(entry);
    setRowCount(std::min(rows_.size(), paths_.size()));
    scrollTo(first_);
    return true;
}

void RecentFilesMenu::scrollTo(qsizetype first)
{
    first_ = std::clamp<qsizetype>(first, 0, paths_.size() - rows_.size());
    fill();
}

// Scrolls as little as brings the entry into view, and makes its row the active one.
void RecentFilesMenu::showEntry(qsizetype entry)
{
    if (entry < first_)
        scrollTo(entry);
    else if (entry >= first_ + rows_.size())
        scrollTo(entry - rows_.size() + 1);
    menu_->setActiveAction(rows_.at(entry - first_));
}

// The first file's entry from entry on, going by step; -1 when there is none.
qsizetype RecentFilesMenu::fileFrom(qsizetype entry, int step) const
{
    for (; entry >= 0 && entry < paths_.size(); entry += step) {
        if (!paths_.at(entry).isEmpty())
            return entry;
    }
    return -1;
}

bool RecentFilesMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != menu_ || !scrolls())
        return false;
    if (event->type() == QEvent::KeyPress)
        return keyPressed(static_cast<QKeyEvent*>(event)->key());
    if (event->type() == QEvent::Wheel) {
        wheelTurned(*static_cast<QWheelEvent*>(event));
        return true;
    }
    return false;
}

// The keys move through the whole list as through a menu of all its items; a move that stays
// within the rows is left to Qt. True when the key was handled here.
bool RecentFilesMenu::keyPressed(int key)
{
    QAction* active = menu_->activeAction();
    const qsizetype row = rows_.indexOf(active);
    const qsizetype entry = row < 0 ? first_ : first_ + row;
    const bool wraps = menu_->style()->styleHint(QStyle::SH_Menu_SelectionWrap, nullptr, menu_);
    const qsizetype page = rows_.size() - 1;
    switch (key) {
    case Qt::Key_Down: {
        if (row != rows_.size() - 1)
            return false;
        const qsizetype next = fileFrom(entry + 1, 1);
        if (next >= 0) {
            showEntry(next);
            return true;
        }
        if (wraps)
            scrollTo(0); // Qt goes round to the head, above the start of the list
        return false;
    }
    case Qt::Key_Up: {
        if (row < 0) {
            if (wraps && !headAbove(active))
                scrollTo(paths_.size()); // Qt goes round to the last row
            return false;
        }
        const qsizetype previous = fileFrom(entry - 1, -1);
        if (previous < 0 || previous >= first_)
            return false; // Qt goes up within the rows, or into the head
        showEntry(previous);
        return true;
    }
    case Qt::Key_PageDown: {
        const qsizetype target = fileFrom(std::min(entry + page, paths_.size() - 1), 1);
        showEntry(target >= 0 ? target : fileFrom(paths_.size() - 1, -1));
        return true;
    }
    case Qt::Key_PageUp: {
        const qsizetype target = fileFrom(std::max<qsizetype>(entry - page, 0), -1);
        showEntry(target >= 0 ? target : fileFrom(0, 1));
        return true;
    }
    case Qt::Key_Home: {
        scrollTo(0);
        const QList<QAction*> items = menu_->actions();
        const auto top = std::find_if(items.cbegin(), items.cend(), selectable);
        if (top != items.cend())
            menu_->setActiveAction(*top);
        return true;
    }
    case Qt::Key_End:
        showEntry(fileFrom(paths_.size() - 1, -1));
        return true;
    default:
        return false;
    }
}

// Whether an item of the head above this one can be chosen: if none, Up goes round.
bool RecentFilesMenu::headAbove(const QAction* item) const
{
    const QList<QAction*> items = menu_->actions();
    const qsizetype at = item ? items.indexOf(item) : 0;
    return std::any_of(items.cbegin(), items.cbegin() + std::max<qsizetype>(at, 0), selectable);
}

// The lines a wheel's notch scrolls, as Qt scrolls a view; a fine-grained wheel adds up.
void RecentFilesMenu::wheelTurned(const QWheelEvent& event)
{
    constexpr int Notch = 120;
    wheelAngle_ += event.angleDelta().y();
    const int notches = wheelAngle_ / Notch;
    wheelAngle_ -= notches * Notch;
    scrollTo(first_ - qsizetype(notches) * QApplication::wheelScrollLines());
}
