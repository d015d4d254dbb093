#include "app/pages/pagebuilders.h"

#include "app/form/form_build.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>

#include <algorithm>

namespace vt::pages {

namespace {

constexpr int kUnlimited = QWIDGETSIZE_MAX;
constexpr double kCoordinateLimit = 1000000.0;
constexpr int kCoordinateMinimumWidth = 50;
constexpr int kCoordinateMaximumWidth = 75;
// The widest value a coordinate box must show whole: four digits before the point.
constexpr double kWidestShownValue = -1234.567891;

using Ui::form::SetPolicy;

// One axis label and one box per axis into `row`, each label directly before its box;
// the axes are named from `firstAxis` on in the order X, Y, Z, W.
void AddAxes(QWidget* parent, const QString& stem, QHBoxLayout* row, const Axis* first,
             const Axis* last, int firstAxis, bool quaternion)
{
    static const char kAxes[] = "XYZW";
    int axis = firstAxis;
    for (const Axis* it = first; it != last; ++it, ++axis) {
        const QString suffix = stem + QLatin1Char(kAxes[axis]);
        it->label = NewFieldLabel(parent, QStringLiteral("lbl") + suffix, quaternion ? 12 : 8);
        if (quaternion)
            it->label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        row->addWidget(it->label);
        const QString boxName = QStringLiteral("sb") + suffix;
        it->box = quaternion ? NewFloatBox(parent, boxName) : NewCoordinateBox(parent, boxName);
        row->addWidget(it->box);
    }
}

// The width at which `box` shows `value` whole: Qt's own measure of a spin box, which
// it takes of the ends of the box's range, taken of a box like it whose range ends there.
int WidthToShow(const QDoubleSpinBox* box, double value)
{
    QDoubleSpinBox probe;
    probe.setFont(box->font());
    probe.setLocale(box->locale());
    probe.setFrame(box->hasFrame());
    probe.setButtonSymbols(box->buttonSymbols());
    probe.setDecimals(box->decimals());
    probe.setRange(value, value);
    return probe.minimumSizeHint().width();
}

// A page's scroll area. Qt's keeps the first size its widget asked for, which a page
// asks for before its texts are set, and the stacks share out their splitters by these
// sizes: this one asks for what its page asks for now.
class PageScrollArea final : public QScrollArea
{
public:
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        const int line = fontMetrics().height();
        return (widget()->sizeHint() + QSize(frame, frame)).boundedTo(QSize(36 * line, 24 * line));
    }

protected:
    // Qt brings the text cursor of the field that the Tab key reaches into view; the
    // user reads the whole field, as far as the pane is wide.
    bool focusNextPrevChild(bool next) override
    {
        if (!QScrollArea::focusNextPrevChild(next))
            return false;
        QWidget* field = focusWidget();
        if (field && widget()->isAncestorOf(field)) {
            const QPoint centre = field->mapTo(widget(), field->rect().center());
            ensureVisible(centre.x(), centre.y(), field->width() / 2, field->height() / 2);
        }
        return true;
    }
};

} // namespace

QWidget* NewPage(const QString& name)
{
    auto* page = new QWidget();
    page->setObjectName(name);
    return page;
}

void AddPage(QStackedWidget* stack, QWidget* page)
{
    auto* area = new PageScrollArea();
    // The stack draws the pane's frame; the page's own widgets take the focus, and
    // the area scrolls the one reached by the Tab key into view.
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(page);
    stack->addWidget(area);
}

QFormLayout* NewFormLayout(QWidget* owner, const QString& name, int spacing, int margin)
{
    auto* form = new QFormLayout(owner);
    form->setSpacing(spacing);
    form->setObjectName(name);
    form->setContentsMargins(margin, margin, margin, margin);
    return form;
}

QHBoxLayout* NewRowLayout(const QString& name, int spacing)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(spacing);
    row->setObjectName(name);
    return row;
}

void RemeasurePages(QStackedWidget* stack)
{
    // Layouts keep what they measured until they are next shown, and the splitters
    // share out their panes before that: every widget and layout measures anew.
    for (QWidget* widget : stack->findChildren<QWidget*>())
        widget->updateGeometry();
    for (QLayout* layout : stack->findChildren<QLayout*>())
        layout->invalidate();
}

QLabel* NewTitle(QFormLayout* form, const QString& name)
{
    QFont font;
    font.setPointSize(10);
    font.setBold(true);
    font.setWeight(75);
    QLabel* title = NewLabel(form->parentWidget(), name);
    title->setFont(font);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return Put(form, 0, Spanning, title);
}

QLabel* NewLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QLabel* NewFieldLabel(QWidget* parent, const QString& name, int width)
{
    QLabel* label = NewLabel(parent, name);
    SetPolicy(label, QSizePolicy::Minimum, QSizePolicy::Preferred);
    label->setMinimumSize(width, 0);
    label->setMaximumSize(width, kUnlimited);
    return label;
}

QGroupBox* NewGroup(QWidget* parent, const QString& name)
{
    auto* group = new QGroupBox(parent);
    group->setObjectName(name);
    return group;
}

QComboBox* NewComboBox(QWidget* parent, const QString& name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

QSpinBox* NewNumberBox(QWidget* parent, const QString& name, int minimum, int maximum)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setMinimum(minimum);
    box->setMaximum(maximum);
    box->setValue(0);
    return box;
}

QSpinBox* NewVersionBox(QWidget* parent, const QString& name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setEnabled(false);
    box->setReadOnly(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAccelerated(false);
    box->setProperty("showGroupSeparator", QVariant(false));
    return box;
}

QDoubleSpinBox* NewCoordinateBox(QWidget* parent, const QString& name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    SetPolicy(box, QSizePolicy::Minimum, QSizePolicy::Fixed);
    box->setFrame(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setDecimals(6);
    box->setMinimum(-kCoordinateLimit);
    box->setMaximum(kCoordinateLimit);
    box->setValue(0.0);
    box->setKeyboardTracking(true);
    box->setFocusPolicy(Qt::WheelFocus);
    box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    const int width = std::max(kCoordinateMinimumWidth, WidthToShow(box, kWidestShownValue));
    box->setMinimumSize(width, 0);
    box->setMaximumSize(std::max(kCoordinateMaximumWidth, width), kUnlimited);
    return box;
}

QDoubleSpinBox* NewFloatBox(QWidget* parent, const QString& name)
{
    QDoubleSpinBox* box = NewCoordinateBox(parent, name);
    box->setMaximumSize(kUnlimited, kUnlimited);
    // A form's label column, where groups of these boxes stand, gives its widgets the
    // width they ask for even where the page is narrower: the box asks for no more than
    // it needs, its whole range.
    box->setMinimumWidth(std::max(box->minimumWidth(), box->sizeHint().width()));
    return box;
}

QGroupBox* NewVectorGroup(QWidget* parent, const QString& stem, VectorGrid grid, QHBoxLayout*& row,
                          std::initializer_list<Axis> axes)
{
    Q_ASSERT(axes.size() <= 3);
    QGroupBox* group = NewGroup(parent, QStringLiteral("gb") + stem);
    grid.layout = new QGridLayout(group);
    grid.layout->setSpacing(grid.spacing);
    grid.layout->setObjectName(QLatin1String(grid.name));
    grid.layout->setContentsMargins(grid.margins);
    row = NewRowLayout(QStringLiteral("hl") + stem, 2);
    row->setSizeConstraint(QLayout::SetDefaultConstraint);
    AddAxes(group, stem, row, axes.begin(), axes.end(), 0, false);
    grid.layout->addLayout(row, 0, 0, 1, 1);
    return group;
}

QGroupBox* NewQuaternionGroup(QWidget* parent, const QString& stem, QuaternionLayouts layouts,
                              std::initializer_list<Axis> axes)
{
    Q_ASSERT(axes.size() == 4);
    QGroupBox* group = NewGroup(parent, QStringLiteral("gb") + stem);
    layouts.form = NewFormLayout(group, QLatin1String(layouts.formName), 2, 2);
    layouts.firstRow = NewRowLayout(QLatin1String(layouts.firstRowName));
    AddAxes(group, stem, layouts.firstRow, axes.begin(), axes.begin() + 2, 0, true);
    Put(layouts.form, 0, Spanning, layouts.firstRow);
    layouts.secondRow = NewRowLayout(QLatin1String(layouts.secondRowName));
    AddAxes(group, stem, layouts.secondRow, axes.begin() + 2, axes.end(), 2, true);
    Put(layouts.form, 1, Spanning, layouts.secondRow);
    return group;
}

QString Tr(const char* text)
{
    return QCoreApplication::translate("MainWindow", text, nullptr, -1);
}

void SetTexts(std::initializer_list<Text> texts)
{
    for (const Text& entry : texts) {
        const QString text = Tr(entry.text);
        if (auto* label = qobject_cast<QLabel*>(entry.widget))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(entry.widget))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(entry.widget))
            group->setTitle(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(entry.widget))
            edit->setText(text);
        else
            Q_ASSERT_X(false, "SetTexts", "widget without a text");
    }
}

void SetToolTips(std::initializer_list<Text> toolTips)
{
    for (const Text& entry : toolTips)
        entry.widget->setToolTip(Tr(entry.text));
}

void SetAxisTexts(std::initializer_list<QGroupBox*> groups)
{
    static const char* const kAxes[] = {"X", "Y", "Z", "W"};
    for (QGroupBox* group : groups) {
        const QList<QLabel*> labels =
            group->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        Q_ASSERT(labels.size() <= 4);
        for (int i = 0; i < labels.size() && i < 4; ++i)
            labels[i]->setText(Tr(kAxes[i]));
        FitColumn(labels);
    }
}

void FitColumn(const QList<QLabel*>& labels, const QStringList& otherTexts)
{
    int width = 0;
    for (const QLabel* label : labels)
        width = std::max(width, label->minimumWidth());
    Ui::form::FitFixedWidth(labels, width, otherTexts);
}

void SetItems(QComboBox* combo, const char* const* items, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << Tr(items[i]);
    // New texts are no choice of the user's: the box keeps its item and tells no one.
    const QSignalBlocker quiet(combo);
    const int current = combo->currentIndex();
    combo->clear();
    combo->insertItems(0, texts);
    if (current >= 0 && current < combo->count())
        combo->setCurrentIndex(current);
}

} // namespace vt::pages
