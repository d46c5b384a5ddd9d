#include "app/app_font.h"
#include "tests/support/wine_skip.h"
#include "tests/support/workbench_host.h"
#include "windows/char_mask_edit.h"
#include "windows/start_reg_edit.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The program's font, and then a desktop theme's larger font per kind of
// control, as Qt's platform themes hand them to the toolkit; the test puts
// the fonts back after.
class ThemeFontTest : public ::testing::Test {
public:
    void SetUp() override
    {
        m_appFont = QApplication::font();
        InstallApplicationFont();
        for (const char* kind : { "QLabel", "QCheckBox", "QGroupBox", "QTabBar", "QPushButton", "QLineEdit",
                 "QAbstractSpinBox", "QPlainTextEdit", "QAbstractButton" })
            QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 11), kind);
    }
    void TearDown() override { QApplication::setFont(m_appFont); }

    TWorkbenchHost m_host;

private:
    QFont m_appFont;
};

QLabel* LabelOf(QWidget* window, const QString& text)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// The fixed layouts keep their 8-point font on every control, so every
// caption still ends before the field beside it.
TEST_F(ThemeFontTest, FixedLayoutsKeepTheirFontUnderALargerThemeFont)
{
    SKIP_UNDER_WINE(kWineFonts);
    QMdiSubWindow* windows[] = { m_host.OpenScrembler(), m_host.OpenDescrembler(), m_host.OpenChat() };
    for (QMdiSubWindow* window : windows)
        for (QWidget* control : window->widget()->findChildren<QWidget*>())
            EXPECT_EQ(control->font().pointSize(), 8)
                << window->windowTitle().toStdString() << ": " << control->metaObject()->className();

    const struct {
        QMdiSubWindow* window;
        const char* label;
        QWidget* field;
    } captions[] = {
        { windows[0], "Символ/значение для отправки", m_host.Registry.Form_scrembler->MaskEdit1 },
        { windows[0], "Начальное значение регистра", m_host.Registry.Form_scrembler->JvSpinEdit_Start_Reg },
        { windows[1], "Начальное значение регистра", m_host.Registry.Form_descrembler->JvSpinEdit_Start_Reg },
    };
    for (const auto& c : captions) {
        QLabel* label = LabelOf(c.window, QString::fromUtf8(c.label));
        ASSERT_NE(label, nullptr) << c.label;
        EXPECT_LT(label->x() + label->sizeHint().width(), c.field->x()) << c.label;
    }
}

} // namespace
