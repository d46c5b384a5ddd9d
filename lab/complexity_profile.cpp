#include "lab/complexity_profile.h"

#include "common/app_error.h"
#include "common/error_report.h"
#include "lab/complexity_tab.h"
#include "lab/cryptanalysis.h"
#include "lab/plot_panel.h"
#include "windows/workbench.h"

#include <QAction>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <random>

namespace {

constexpr std::size_t kRandomBitsAtLeast = 512;

QString SeriesName(TProfileSeries series)
{
    switch (series) {
    case TProfileSeries::Keystream:
        return QCoreApplication::translate("TComplexityProfile", "Биты вкладки");
    case TProfileSeries::Register:
        return QCoreApplication::translate("TComplexityProfile", "Регистр");
    case TProfileSeries::Combiner:
        return QCoreApplication::translate("TComplexityProfile", "Комбинатор");
    case TProfileSeries::Random:
        return QCoreApplication::translate("TComplexityProfile", "Случайная");
    }
    return {};
}

QColor SeriesColour(TProfileSeries series)
{
    switch (series) {
    case TProfileSeries::Keystream:
        return { 50, 90, 170 };
    case TProfileSeries::Register:
        return { 20, 150, 60 };
    case TProfileSeries::Combiner:
        return { 200, 60, 40 };
    case TProfileSeries::Random:
        return { 150, 110, 20 };
    }
    return {};
}

} // namespace

std::vector<int> ComplexityProfile(const std::vector<TBerlekampMasseyStep>& steps)
{
    std::vector<int> profile;
    profile.reserve(steps.size());
    for (const TBerlekampMasseyStep& step : steps)
        profile.push_back(step.Register.L);
    return profile;
}

TComplexityProfile::TComplexityProfile(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Profile"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Plot = new TPlotPanel(this);
    Plot->setObjectName(QStringLiteral("Plot_profile"));
    Plot->SetName(tr("Профиль линейной сложности: L после n битов"));
    
    layout->addWidget(Plot);
    Button_random = new QPushButton(tr("Сравнить со случайной"), this);
    Button_random->setObjectName(QStringLiteral("Button_random"));
    Button_random->setToolTip(tr("Профиль случайной последовательности той же длины: он держится у n/2"));
    layout->addWidget(Button_random, 0, Qt::AlignLeft);
    connect(
        Button_random, &QPushButton::clicked, this, [this] { Guarded([this] { Button_randomClick(); }); });
    Redraw();
}

void TComplexityProfile::ShowSteps(const std::vector<TBerlekampMasseyStep>& steps)
{
    m_profiles[m_next] = ComplexityProfile(steps);
    m_next = TProfileSeries::Keystream;
    Redraw();
}

void TComplexityProfile::Button_randomClick()
{
    std::size_t length = kRandomBitsAtLeast;
    for (const auto& [series, profile] : m_profiles)
        if (series != TProfileSeries::Random)
            length = std::max(length, profile.size());
    std::random_device entropy;
    std::mt19937 draw(entropy());
    std::vector<std::uint8_t> bits(length);
    for (auto& bit : bits)
        bit = std::uint8_t(draw() & 1u);
    std::vector<TBerlekampMasseyStep> steps;
    BerlekampMassey(bits, &steps);
    m_profiles[TProfileSeries::Random] = ComplexityProfile(steps);
    Redraw();
}

void TComplexityProfile::Redraw()
{
    TPlot plot { tr("n, битов"), tr("Lₙ"), {}, 0, 0 };
    std::size_t longest = 0;
    for (const auto& [series, profile] : m_profiles) {
        TPlotSeries line { SeriesName(series), SeriesColour(series), {}, false, false };
        for (std::size_t n = 0; n < profile.size(); ++n)
            line.Points.emplace_back(double(n + 1), double(profile[n]));
        longest = std::max(longest, profile.size());
        plot.Series.push_back(std::move(line));
    }
    if (longest > 0)
        plot.Series.push_back({ tr("n/2"), QColor(128, 128, 128),
            { { 0.0, 0.0 }, { double(longest), double(longest) / 2 } }, false, true });
    Plot->SetPlot(std::move(plot));
}

void HandToComplexity(QWidget& from, const TWindowRegistry& registry, const std::vector<std::uint8_t>& bits,
    TProfileSeries series)
{
    auto* window = registry.Labs.Find<TForm_cryptanalysis>();
    if (!window)
        if (QWidget* main = from.window())
            if (auto* open = main->findChild<QAction*>(QStringLiteral("ACryptanalysis"));
                open && open->isEnabled())
                open->trigger();
    window = registry.Labs.Find<TForm_cryptanalysis>();
    if (!window)
        throw TAppError(QCoreApplication::translate(
            "TComplexityProfile", "Окно «Криптоанализ» не открывается: откройте его и повторите"));
    TComplexityTab& tab = *window->TabSheet_complexity;
    window->PageControl1->setCurrentWidget(&tab);
    QString text;
    const std::size_t count = std::min(bits.size(), kMostHandedBits);
    text.reserve(qsizetype(count + count / 8));
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && i % 8 == 0)
            text += QLatin1Char(' ');
        text += QLatin1Char(bits[i] ? '1' : '0');
    }
    tab.Memo_bits->setPlainText(text);
    tab.SpinEdit_first->setValue(0);
    tab.Profile->SetNextSeries(series);
    tab.Button_runClick();
    // The profile lies below the steps: brought into view.
    for (QWidget* up = tab.parentWidget(); up; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(tab.Profile);
            break;
        }
}
