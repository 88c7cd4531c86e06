#pragma once

// A panel that slides up from the bottom of the main window over a dimmed backdrop, as the
// edit and add forms of several screens use. It is either as tall as its content (at most 90 %
// of the window) or draggable by its handle between half and four fifths of the window.
// Tapping the backdrop, Escape, or dragging the panel well below its lowest height dismisses it.
// The screen that opens a sheet keeps a QPointer to it and may finish it itself (for example on
// a successful save); whoever awaits show() then resumes with the value.

#include "core/completion.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <any>
#include <optional>

class QVBoxLayout;
class QVariantAnimation;
class SheetOverlay;

class BottomSheet : public QWidget
{
    Q_OBJECT
public:
    enum class Sizing { FitContent, Draggable };

    static constexpr double minimumFraction = 0.5;
    static constexpr double maximumFraction = 0.8;
    static constexpr double fitContentLimit = 0.9;

    explicit BottomSheet(Sizing sizing = Sizing::FitContent, QWidget *parent = nullptr);
    ~BottomSheet() override;

    // Where the sheet's own widgets go, below the grab handle.
    QVBoxLayout *contentLayout() const { return m_content; }
    Sizing sizing() const { return m_sizing; }

    // Shows the sheet over the window and resumes when it closes: with the value it finished
    // with, or empty when it was dismissed. The sheet deletes itself after closing; a sheet
    // opens once.
    QCoro::Task<std::optional<std::any>> openAny(QWidget *window);
    template <class T> QCoro::Task<std::optional<T>> open(QWidget *window)
    {
        const std::optional<std::any> answer = co_await openAny(window);
        if (!answer)
            co_return std::nullopt;
        if (const T *value = std::any_cast<T>(&*answer))
            co_return *value;
        co_return std::nullopt;
    }

    // Closes the sheet with a value, or without one.
    void finish(std::any value);
    void dismiss();
    bool isOpen() const { return m_overlay && !m_result.isDone(); }

    // The panel's height as a fraction of the window's; for a draggable sheet it stays
    // between minimumFraction and maximumFraction.
    double heightFraction() const { return m_fraction; }
    void setHeightFraction(double fraction);

Q_SIGNALS:
    void closed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class SheetOverlay;
    void end(std::optional<std::any> value);
    void placeInWindow();
    int panelHeight() const;

    Sizing m_sizing;
    QVBoxLayout *m_content = nullptr;
    QPointer<QWidget> m_overlay; // the SheetOverlay while open
    Completion<std::any> m_result;
    double m_fraction = minimumFraction;
    std::optional<int> m_dragStartY;
    double m_dragStartFraction = 0;
    QVariantAnimation *m_slide = nullptr;
    int m_slideOffset = 0;
};
