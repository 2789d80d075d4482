// quarvel-main-window-preview: the main window with sample scales, element types, report templates and children.
//   quarvel-main-window-preview [--language 1|2|3] [--scheme Blue|Black|Silver] [--tab N] [--children N]
//                               [--level 7..10] [--offline] [--merged] [--tile h|v|c]
// Every right has the chosen level (10 by default); --offline shows the frame as without a database (the data bars
// disabled). Children are sample list windows with two toolbars of their own; --merged activates one so its bars
// show as a ribbon tab.

#include "dmLang.h"
#include "frmMainQuarvel.h"
#include "uAccessCheck.h"
#include "uAncestorForMDIChild.h"
#include "uAncestorForScale.h"
#include "uFrmResource.h"
#include "uReportsInterface.h"
#include "uRibbon.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

namespace {

// Answers the rights questions without a user or a database. Constructing it is enough, since the
// constructor installs the object as the one in use; it therefore has to live as long as the
// window that asks.
class TPreviewAccess : public TAccessCheck
{
public:
    explicit TPreviewAccess(int level)
        : m_level(level)
    {
        Install(this);
    }
    // The right for terminals is always full, whatever --level says; each other right gets the
    // chosen level.
    int GetRightLevel(int right) const override { return right == RightTerminals ? AccessFullLevel : m_level; }
    // Ignores its first argument, so the answer depends on the right alone: modifying is allowed
    // from AccessOwnLevel upwards.
    bool CanModify(int, int right) const override { return GetRightLevel(right) >= AccessOwnLevel; }

private:
    int m_level;
};

// A fixed set of report templates in place of the stored ones. It installs itself like
// TPreviewAccess. The criteria setters do nothing and the getters give constant or empty answers,
// so actions that change criteria leave no trace here.
class TPreviewReports : public TReportsInterface
{
public:
    TPreviewReports() { Install(this); }
    QList<TReportTemplateInfo> GetTemplates() override
    {
        // The two flags differ from entry to entry, so each of the three combinations can be seen
        // in the window.
        return {{101, QStringLiteral("Daily summary"), true, true},
                {102, QStringLiteral("Monthly by scale"), true, false},
                {103, QStringLiteral("Hidden"), false, false}};
    }
    bool FindTemplate(int id, TReportTemplateInfo &found) override
    {
        // Searches the list GetTemplates returns, so the two cannot disagree. When no id matches,
        // found is left as it was.
        for (const TReportTemplateInfo &info : GetTemplates())
            if (info.Id == id) {
                found = info;
                return true;
            }
        return false;
    }
    void ApplyTemplateCriteria(int) override {}
    void LoadReportFields() override {}
    void ApplyTemplateFields(int) override {}
    // Running a report gives only this message. ExportToExcel returns the same result, so both
    // commands behave alike.
    TResultRec ShowReport() override { return {0, QStringLiteral("No report engine in the preview."), false, {}, {}}; }
    TResultRec ExportToExcel() override { return ShowReport(); }
    int CriteriaDateType() const override { return 2; }
    QDate CriteriaCustomDate() const override { return QDate::currentDate(); }
    void SetCriteriaCustomDate(const QDate &) override {}
    QDateTime CriteriaDateStart() const override { return {}; }
    QDateTime CriteriaDateStop() const override { return {}; }
    void SetCriteriaDateRange(const QDateTime &, const QDateTime &) override {}
    void ClearCriteria() override {}
};

// A list window as the management windows will be: a grid and two toolbars.
class TSampleList : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    explicit TSampleList(int number)
    {
        setWindowTitle(QStringLiteral("Sample list %1").arg(number));
        auto *edit = addToolBar(QStringLiteral("Edit"));
        edit->setObjectName(QStringLiteral("barEdit"));
        edit->addAction(QIcon(QStringLiteral(":/icons/elements.png")), QStringLiteral("Add"));
        edit->addAction(QIcon(QStringLiteral(":/icons/close.png")), QStringLiteral("Delete"));
        edit->addSeparator();
        edit->addAction(QIcon(QStringLiteral(":/icons/templates.png")), QStringLiteral("Save"));
        auto *view = addToolBar(QStringLiteral("View"));
        view->setObjectName(QStringLiteral("barView"));
        view->addAction(QIcon(QStringLiteral(":/icons/weighing_series.png")), QStringLiteral("Refresh"));
        view->addAction(QIcon(QStringLiteral(":/icons/excel.png")), QStringLiteral("Export"));
        // The window is the model's parent and frees it; the grid does not, because
        // QTableView::setModel takes no ownership.
        auto *model = new QStandardItemModel(12, 4, this);
        model->setHorizontalHeaderLabels(
            {QStringLiteral("No."), QStringLiteral("Name"), QStringLiteral("Gross"), QStringLiteral("Net")});
        for (int row = 0; row < 12; ++row) {
            model->setItem(row, 0, new QStandardItem(QString::number(row + 1)));
            model->setItem(row, 1, new QStandardItem(QStringLiteral("Item %1").arg(row + 1)));
            // The figures rise steadily so that rows can be told apart: "Item 3" (row 2) shows
            // gross 1075.0 and net 970.0. One fixed decimal keeps the columns even.
            model->setItem(row, 2, new QStandardItem(QString::number(1000 + row * 37.5, 'f', 1)));
            model->setItem(row, 3, new QStandardItem(QString::number(900 + row * 35.0, 'f', 1)));
        }
        auto *grid = new QTableView(this);
        grid->setModel(model);
        grid->horizontalHeader()->setStretchLastSection(true);
        setCentralWidget(grid);
        resize(520, 340);
    }
    void RefreshData(const QString &) override {}
};

class TSampleScale : public TFormAncestorForScale
{
    Q_OBJECT
public:
    TSampleScale(int id, const QString &caption, bool automatic)
        : m_id(id)
    {
        setWindowTitle(caption);
        auto *label =
            new QLabel(automatic ? QStringLiteral("Automatic station\n1250.0 kg") : QStringLiteral("1250.0 kg"), this);
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setPointSize(28);
        font.setBold(true);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("background: #102010; color: #7ce07c;"));
        setCentralWidget(label);
        resize(420, 300);
    }
    int GetScaleId() const override { return m_id; }

private:
    int m_id;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ombrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUARVEL_VERSION));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("1 Polish, 2 English, 3 German"),
                                      QStringLiteral("ID"), QStringLiteral("2"));
    const QCommandLineOption scheme(QStringLiteral("scheme"), QStringLiteral("Blue, Black or Silver"),
                                    QStringLiteral("NAME"), QStringLiteral("Blue"));
    const QCommandLineOption tab(QStringLiteral("tab"), QStringLiteral("the ribbon tab shown, from 0"),
                                 QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption children(QStringLiteral("children"), QStringLiteral("sample list windows"),
                                      QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption level(QStringLiteral("level"), QStringLiteral("every right's level"),
                                   QStringLiteral("LEVEL"), QStringLiteral("10"));
    const QCommandLineOption offline(QStringLiteral("offline"), QStringLiteral("as without a database"));
    const QCommandLineOption merged(QStringLiteral("merged"), QStringLiteral("activate the last child"));
    const QCommandLineOption tile(QStringLiteral("tile"), QStringLiteral("h, v or c"), QStringLiteral("HOW"));
    const QCommandLineOption scales(QStringLiteral("scales"), QStringLiteral("open the two sample scale windows"));
    parser.addOptions({language, scheme, tab, children, level, offline, merged, tile, scales});
    parser.process(app);

    // Created before the access, report and window objects, since the texts come from the active
    // language. It is freed by hand at the end of main, after the window is gone.
    new TdmLang; // registers itself as dmLang
    dmLang->siLangDispatcher->SetActiveLanguage(parser.value(language).toInt());
    // This object and the reports below are declared outside the window's block, so both are still
    // there while the window is being destroyed.
    TPreviewAccess access(parser.value(level).toInt());
    TPreviewReports reports;

    int result = 0;
    {
        // The window lives in a block of its own so that it and its children are destroyed before
        // dmLang is deleted below. Moving the delete into the block, or the window out of it,
        // would leave the window outliving the language object.
        TFormMainQuarvel window;
        // The main window gets its data and dialogs through callbacks. Setting them here replaces
        // the database and the real child windows with samples.
        window.CurrentUserName = [] { return QStringLiteral("Kowalski Jan"); };
        const QList<TScaleButtonInfo> sampleScales{{1, QStringLiteral("Truck scale"), QStringLiteral("Gate 1"), false},
                                                   {2, QStringLiteral("Platform"), QStringLiteral("Hall B"), false},
                                                   {3, QStringLiteral("Automatic"), QStringLiteral("Line 3"), true}};
        // The list is captured by value, here and in FindScale, so the callbacks do not depend on
        // the local variable.
        window.ActiveScales = [sampleScales] { return sampleScales; };
        // Returns false and leaves scale alone for an unknown id; the ids 1 to 3 are those of the
        // list above.
        window.FindScale = [sampleScales](int id, TScaleButtonInfo &scale) {
            for (const TScaleButtonInfo &candidate : sampleScales)
                if (candidate.Id == id) {
                    scale = candidate;
                    return true;
                }
            return false;
        };
        window.ScaleWindowFactory = [](int id, const QString &caption, bool automatic) -> TFormAncestorForScale * {
            return new TSampleScale(id, caption, automatic);
        };
        window.ElementTypes = [] {
            return QList<QPair<int, QString>>{{301, QStringLiteral("Vehicles")}, {302, QStringLiteral("Customers")}};
        };
        // Lists opened by the operator are numbered from 101, which keeps them apart from the
        // --children windows numbered from 1. Both openers share the counter by reference, so it
        // has to stay in this block, where exec runs.
        int listNumber = 100;
        window.ElementListOpener = [&listNumber](int) { (new TSampleList(++listNumber))->show(); };
        // Answers true at once without showing a dialog.
        window.SettingsDialog = [] { return true; };
        window.SetOpener(window.actWeightings, [&listNumber] { (new TSampleList(++listNumber))->show(); });
        // The buttons are rebuilt after the callbacks are assigned, so the sample types, templates
        // and scales are there to be read.
        window.RebuildElementButtons();
        window.RebuildReportButtons();
        window.RebuildScaleButtons();
        // One or the other: applying the access rights after DisableAllBars could enable again
        // what the offline view is meant to show disabled.
        if (parser.isSet(offline))
            window.DisableAllBars();
        else
            window.ApplyAccessRights();
        window.UpdateStatusBar();
        window.ApplyColorSchema(parser.value(scheme));
        // Text that is no number converts to 0 and selects the first tab.
        window.Ribbon->SetActiveTab(window.Ribbon->Tab(parser.value(tab).toInt()));
        window.resize(1100, 720);
        window.show();
        for (int i = 1; i <= parser.value(children).toInt(); ++i) {
            auto *child = new TSampleList(i);
            child->show();
            // Moves the frame around the child, not the child inside it. Each window is shifted by
            // 30 and 24 pixels from the one before, so the third stands at 90, 72 and all title
            // bars stay visible. The frame is used only after show().
            child->parentWidget()->move(30 * i, 24 * i);
        }
        if (parser.isSet(scales)) {
            // The ids 1 and 3 and their captions repeat entries of sampleScales, one ordinary
            // scale and one automatic.
            window.OpenScaleWindow(1, QStringLiteral("Truck scale"), false);
            window.OpenScaleWindow(3, QStringLiteral("Automatic"), true);
        }
        const QString how = parser.value(tile);
        // Runs after all the windows are open, so the arrangement covers them all. It goes through
        // the window's own actions, as a click would. Any other value leaves the windows where
        // they are.
        if (how == QLatin1String("h"))
            window.actWindowTileHoriz->trigger();
        else if (how == QLatin1String("v"))
            window.actWindowTileVert->trigger();
        else if (how == QLatin1String("c"))
            window.actWindowCascade->trigger();
        if (!parser.isSet(merged)) {
            // Keep the chosen tab in front: nothing active.
            window.MDIClient->setActiveSubWindow(nullptr);
            // Showing children can bring another ribbon tab to the front, so the chosen tab is
            // selected a second time. With --merged this is skipped and the window activated last
            // keeps its tab.
            window.Ribbon->SetActiveTab(window.Ribbon->Tab(parser.value(tab).toInt()));
        }
        result = app.exec();
    }
    // Done after the block has destroyed the window. The access and report objects still exist at
    // this point and go when main returns.
    delete dmLang;
    FinalizeMessageCatalogue();
    return result;
}

#include "main.moc"
