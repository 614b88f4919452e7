#include "composer/BoundsGroup.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <algorithm>

namespace composer {
namespace {

// The panel keeps its room while it is hidden, so that nothing else moves.
QWidget* HiddenBy(QRadioButton* mode, QLayout* content)
{
    QWidget* panel = Panel(content);
    QSizePolicy policy = panel->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    panel->setSizePolicy(policy);
    QObject::connect(mode, &QRadioButton::toggled, panel, &QWidget::setHidden);
    return panel;
}

// A number typed beyond the range is taken as the nearest end once the typing is done, rather than refused key by key:
// 400 under an upper bound of 360 gives 360, not the 40 typed before the last key.
class TBoundBox : public QSpinBox
{
protected:
    QValidator::State validate(QString& text, int& position) const override
    {
        const QValidator::State state = QSpinBox::validate(text, position);
        bool isNumber = false;
        text.toInt(&isNumber);
        return state == QValidator::Invalid && isNumber ? QValidator::Intermediate : state;
    }

    void fixup(QString& text) const override
    {
        bool isNumber = false;
        const int value = text.toInt(&isNumber);
        if (isNumber)
            text = textFromValue(std::clamp(value, minimum(), maximum()));
        else
            QSpinBox::fixup(text);
    }
};

} // namespace

// Each bound keeps the other from passing it, but never moves it.
void TBoundsGroup::TPair::LimitLow() const
{
    Low->setMaximum(std::max(Low->value(), High->value()));
}

void TBoundsGroup::TPair::LimitHigh() const
{
    High->setMinimum(std::min(Low->value(), High->value()));
}

TBoundsGroup::TBoundsGroup(const TNames& names, const QString& caption, TBounds limits, int step)
    : QGroupBox(caption), Limits(limits), Interval(Named<QRadioButton>(names.Interval, u" Интервал"_s)),
      LowOnly(Named<QRadioButton>(names.LowOnly, u" Левая граница"_s)),
      HighOnly(Named<QRadioButton>(names.HighOnly, u" Правая граница"_s))
{
    setObjectName(QLatin1StringView(names.Group));
    Interval->setChecked(true);
    auto* lows = Row({Label(names.LowLabel, u"От"_s), Stretch});
    auto* highs = Row({Label(names.HighLabel, u"До"_s), Stretch});
    for (const auto& [lowName, highName] : names.Pairs) {
        const TPair pair{MakeSpinBox(lowName, limits.Min, step), MakeSpinBox(highName, limits.Max, step)};
        lows->addWidget(pair.Low);
        highs->addWidget(pair.High);
        connect(pair.Low, &QSpinBox::valueChanged, this, [pair] { pair.LimitHigh(); });
        connect(pair.High, &QSpinBox::valueChanged, this, [pair] { pair.LimitLow(); });
        Pairs.push_back(pair);
    }
    setLayout(Column({Interval, LowOnly, HighOnly, HiddenBy(HighOnly, lows), HiddenBy(LowOnly, highs)}));
}

void TBoundsGroup::ShowBounds(const std::vector<TBounds>& bounds)
{
    Interval->setChecked(true);
    for (size_t i = 0; i < Pairs.size(); ++i) {
        const auto show = [this](QSpinBox* box, int value) {
            const QSignalBlocker quiet(box);
            box->setRange(Limits.Min, Limits.Max);
            box->setValue(value);
        };
        show(Pairs[i].Low, bounds.at(i).Min);
        show(Pairs[i].High, bounds.at(i).Max);
        Pairs[i].LimitLow();
        Pairs[i].LimitHigh();
    }
}

TBounds TBoundsGroup::Bounds(int pair) const
{
    return {HighOnly->isChecked() ? Limits.Min : Pairs.at(pair).Low->value(),
            LowOnly->isChecked() ? Limits.Max : Pairs.at(pair).High->value()};
}

bool TBoundsGroup::IsInverted() const
{
    return Interval->isChecked() &&
           std::ranges::any_of(Pairs, [](const TPair& pair) { return pair.Low->value() > pair.High->value(); });
}

QSpinBox* TBoundsGroup::MakeSpinBox(const char* name, int value, int step) const
{
    QSpinBox* box = Named<TBoundBox>(name);
    box->setRange(Limits.Min, Limits.Max);
    box->setSingleStep(step);
    box->setValue(value);
    box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // Its size would otherwise follow its range, which changes with the other bound.
    box->setFixedWidth(std::max(box->sizeHint().width(), 64));
    return box;
}

} // namespace composer
