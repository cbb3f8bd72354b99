#pragma once

#include <QAbstractButton>

#include <functional>

// One category tab of the documents page: its label on a rounded shape,
// coral when selected, tinted under the pointer and under a drag of files.
// Each file dropped on it is handed to onDropFile, once the drop is over.
class DocumentTabButton : public QAbstractButton
{
    Q_OBJECT
public:
    DocumentTabButton(const QString& label, bool isSelected, std::function<void(const QString&)> onDropFile,
                      QWidget* parent = nullptr);

    bool isSelected() const { return m_isSelected; }
    bool isHovered() const { return m_isHovered; }
    bool isTargeted() const { return m_isTargeted; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool m_isSelected = false;
    bool m_isHovered = false;
    bool m_isTargeted = false;
    std::function<void(const QString&)> m_onDropFile;
};
