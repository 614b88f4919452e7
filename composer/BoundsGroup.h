// One of the filter's three groups: the choice of an interval or of one bound alone, and the spin boxes for the bounds.
#pragma once

#include "bank/MainSettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace composer {

class TBoundsGroup : public QGroupBox
{
public:
    struct TNames
    {
        const char* Group;
        const char* Interval;
        const char* LowOnly;
        const char* HighOnly;
        const char* LowLabel;
        const char* HighLabel;
        std::vector<std::pair<const char*, const char*>> Pairs; // the spin boxes for a lower and an upper bound
    };

    TBoundsGroup(const TNames& names, const QString& caption, TBounds limits, int step = 1);

    // Chooses the interval and shows one value for each pair, as far as the limits allow.
    void ShowBounds(const std::vector<TBounds>& bounds);
    // A bound that is not offered is its limit.
    TBounds Bounds(int pair = 0) const;
    // Whether the interval is chosen and a lower bound exceeds its upper one. Only ShowBounds can bring that about.
    bool IsInverted() const;

private:
    struct TPair
    {
        QSpinBox* Low;
        QSpinBox* High;

        void LimitLow() const;
        void LimitHigh() const;
    };

    QSpinBox* MakeSpinBox(const char* name, int value, int step) const;

    TBounds Limits;
    QRadioButton* Interval;
    QRadioButton* LowOnly;
    QRadioButton* HighOnly;
    std::vector<TPair> Pairs;
};

} // namespace composer
