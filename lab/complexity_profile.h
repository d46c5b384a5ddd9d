#pragma once

#include "core/berlekamp_massey.h"

#include <QWidget>
#include <map>
#include <vector>

class QPushButton;
class TPlotPanel;
struct TWindowRegistry;

// Where the bits of a linear complexity profile came from.
enum class TProfileSeries : std::uint8_t { Keystream, Register, Combiner, Random };

// The linear complexity profile: L after each of the first n bits against
// n, beside the line n/2 that a random sequence keeps close to. One curve
// per source, the latest bits of each kept: the keystream of the tab, a
// register's or a combiner's output handed over, and a random sequence
// as long as the longest of them.
class TComplexityProfile final : public QWidget {
    Q_OBJECT

public:
    explicit TComplexityProfile(QWidget* parent = nullptr);

    // The source the next ShowSteps is drawn as (once; then the tab's own).
    void SetNextSeries(TProfileSeries series) { m_next = series; }
    void ShowSteps(const std::vector<TBerlekampMasseyStep>& steps);
    void Button_randomClick();

    TPlotPanel* Plot = nullptr;
    QPushButton* Button_random = nullptr;

private:
    void Redraw();

    TProfileSeries m_next = TProfileSeries::Keystream;
    std::map<TProfileSeries, std::vector<int>> m_profiles;
};

// The profile of bits: L after bit 1, 2, ...
std::vector<int> ComplexityProfile(const std::vector<TBerlekampMasseyStep>& steps);

// The bits handed over at most: the first ones. Berlekamp-Massey's work
// grows with the square of the length and runs while the user waits.
constexpr std::size_t kMostHandedBits = 2000;

// Hands bits (the first kMostHandedBits) to Berlekamp-Massey on the tab "Сложность" of the
// cryptanalysis lab, opened through the main window's action when it is
// closed, and draws their profile as series. Throws TAppError when that
// window cannot be opened.
void HandToComplexity(QWidget& from, const TWindowRegistry& registry, const std::vector<std::uint8_t>& bits,
    TProfileSeries series);
