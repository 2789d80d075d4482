#include "LayoutTestKit.h"
#include "TToolBarCheck.h"
#include "uReportLayout.h"
#include "uReportPreview.h"
#include "uReportRenderer.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace LayoutTestKit;

// The preview window over a long report: it paints only the pages in view, moves between pages and writes the
// whole report as PDF (a bare name typed in the dialog gets ".pdf").
class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void PaintsOnlyWhatIsInView()
    {
        TReportLayout layout;
        QVERIFY(layout.LoadFromFile(ShippedLayout(QStringLiteral("rep_weight_04_A4.fr3"))).Ok);
        layout.FindBand(QStringLiteral("MasterDataWeightings"))->RowCount = 2000;
        TReportRenderer renderer(layout);
        renderer.SetValueFunc([](const QString &name, const TReportBand &, int row) -> QVariant {
            return name.startsWith(QLatin1String("dsReportWeightings1.")) ? QVariant(QStringLiteral("r%1").arg(row + 1))
                                                                          : QVariant();
        });
        QVERIFY(renderer.Prepare().Ok);
        const int pages = renderer.PageCount();
        QVERIFY(pages > 30);
        QVERIFY(renderer.PageText(pages - 1).contains(QStringLiteral("r2000")));

        TReportPreviewWindow window(renderer);
        window.resize(800, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.View()->repaint();
        QVERIFY(!window.View()->LastPainted().isEmpty());
        QVERIFY(window.View()->LastPainted().size() <= 3);
        QCOMPARE(window.View()->LastPainted().first(), 0);

        window.GoToPage(pages - 1);
        QCOMPARE(window.CurrentPage(), pages - 1);
        window.View()->repaint();
        QVERIFY(window.View()->LastPainted().contains(pages - 1));
        QVERIFY(!window.View()->LastPainted().contains(0));
        window.GoToPage(5);
        QCOMPARE(window.CurrentPage(), 5);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
        QVERIFY(window.SavePdf(pdf));
        QCOMPARE(PdfPages(pdf), pages);

        // A name typed without an extension is saved as a .pdf file.
        QTimer::singleShot(0, &window, [&dir] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->selectFile(dir.filePath(QStringLiteral("named")));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        window.findChild<QAction *>(QStringLiteral("actSavePdf"))->trigger();
        QCOMPARE(PdfPages(dir.filePath(QStringLiteral("named.pdf"))), pages);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("named"))));
    }

    // At the size the preview opens with, no command of its toolbar hides behind the overflow button, in any of the
    // three languages (the German texts are the longest).
    void EveryCommandIsInSightAtTheOpeningSize_data() { AddLanguageRows(); }
    void EveryCommandIsInSightAtTheOpeningSize()
    {
        QFETCH(int, language);
        TReportLayout layout;
        QVERIFY(layout.LoadFromFile(ShippedLayout(QStringLiteral("rep_weight_04_A4.fr3"))).Ok);
        TReportRenderer renderer(layout);
        QVERIFY(renderer.Prepare().Ok);
        QCOMPARE(HiddenToolBarCommandsAtOpening(language, [&renderer] { return new TReportPreviewWindow(renderer); }),
                 QStringList());
    }
};

QTEST_MAIN(TestReportPreview)
#include "TestReportPreview.moc"
