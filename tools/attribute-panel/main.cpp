// quarvel-attribute-panel: stacks the attribute editor forms of an element type (under the element header panel of
// a new element of that type) or of a weighing type (with --series as a series type: the series picker on top, whose
// New writes the next proposed identifier), read from the database of the program's settings (the data
// folder: $QUARVEL_DATA_DIR), in the display sizes 1, 2 and 3 side by side. Enter moves to the next form as in the
// hosts; the values typed are printed when the window closes.
//   quarvel-attribute-panel --element-type ID | --weighing-type ID [--series] [--language 1|2|3]

#include "cItemCustomElement.h"
#include "cItemElementType.h"
#include "cItemWeightingType.h"
#include "cManagerAccessGroups.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerSettings.h"
#include "cManagerWeightingSeries.h"
#include "cManagerWeightingTypes.h"
#include "dmLang.h"
#include "frmAppMessages.h"
#include "frmAttributeMain.h"
#include "frmAttributeSeriesID.h"
#include "frmLogin.h"
#include "frmMainQuarvel.h"
#include "uAccessCheck.h"
#include "uAncestorForFormAttribute.h"
#include "uAttributeEditorByDataType.h"
#include "uConnectionFb.h"
#include "uFirebirdClient.h"
#include "uFrmResource.h"
#include "uQuarvelApplication.h"
#include "uTypes.h"

#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

// One stack of forms over the values in a scroll area; Enter and Tab move to the next form.
QScrollArea *MakeStack(TCustomElement *element, bool series, const QList<TAttributeType *> &values, int displaySize,
                       QWidget *parent)
{
    // The whole stack hangs on the parent: the forms belong to the content, setWidget gives the
    // content to the scroll area, and the scroll area goes with the window. The values and the
    // element are only borrowed. A null element means a weighing type, which has no header panel.
    auto *scroll = new QScrollArea(parent);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    if (element)
        layout->addWidget(new TFormAttributeMain(content, element));
    QList<TFormAncestorForAttribute *> forms;
    if (series) {
        auto *picker = new TFormAttributeSeriesID(content, 0, true, displaySize);
        // Runs each time New is used on the picker. The name is fetched at that moment and put
        // into the form that sent the request, so nothing has to be captured.
        picker->OnNewSeries = [](TFormAttributeSeriesID *sender) {
            QString name;
            TResultRec result;
            TManagerWeightingSeries::Instance()->GetNextSeriesName(name, result);
            sender->SetSeriesText(name);
        };
        // Added before the attribute forms, which puts it on top and lets Enter lead from it to
        // the first attribute.
        forms << picker;
    }
    for (TAttributeType *value : values) {
        // A data type without an editor gives null and gets no form. Its value stays in the list
        // and is still printed at the end.
        if (TFormAncestorForAttribute *form =
                AttributeEditorByDataType(value->IdDictDataType(), content, value, displaySize))
            forms << form;
    }
    for (int i = 0; i < forms.size(); ++i) {
        // QList::value gives a null pointer past the end, where at would not be allowed. With
        // three forms, i = 2 asks for index 3 and gets null, so Enter on the last form is left
        // alone.
        TFormAncestorForAttribute *next = forms.value(i + 1);
        // The pointer is captured by value because the handler outlives the loop. The key comes by
        // reference, and setting it to 0 tells the caller that it has been used up.
        forms.at(i)->OnEditorKeyDown = [next](QObject *, int &key, Qt::KeyboardModifiers) {
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && next) {
                next->FocusEditor();
                key = 0;
            }
        };
        layout->addWidget(forms.at(i));
    }
    // Takes up the spare height, so that a few forms stay together at the top.
    layout->addStretch();
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    return scroll;
}

} // namespace

int main(int argc, char *argv[])
{
    // The database client, once and before anything uses it.
    TFirebirdClient::Setup();
    TQuarvelApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ombrel"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption elementType(QStringLiteral("element-type"), QStringLiteral("the element type's id"),
                                         QStringLiteral("ID"));
    const QCommandLineOption weighingType(QStringLiteral("weighing-type"), QStringLiteral("the weighing type's id"),
                                          QStringLiteral("ID"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("1 Polish, 2 English, 3 German (default: the settings' language)"),
                                      QStringLiteral("ID"));
    parser.addOption(elementType);
    parser.addOption(weighingType);
    const QCommandLineOption series(QStringLiteral("series"),
                                    QStringLiteral("the weighing type serves for series: the series picker on top"));
    parser.addOption(language);
    parser.addOption(series);
    parser.process(app);
    // True when both options are given or neither is, as exactly one of them is needed. showHelp
    // ends the program here with code 2.
    if (parser.isSet(elementType) == parser.isSet(weighingType))
        parser.showHelp(2);

    new TdmLang; // registers itself as dmLang
    TManagerSettings *settings = TManagerSettings::Instance();
    // The file name has to be set before Load reads the settings. A failed load skips everything
    // up to the clean-up at the end and gives exit code 1.
    settings->SetFileName(TManagerSettings::DefaultFileName());
    const TResultRec loaded = settings->Load();
    int exitCode = 0;
    if (!loaded.Ok) {
        ShowWarningMessage(loaded.Message);
        exitCode = 1;
    } else {
        const TItemSettings *values = settings->Settings;
        // The language is chosen before the login form appears, so that form is already shown in
        // it.
        dmLang->siLangDispatcher->SetActiveLanguage(parser.isSet(language) ? parser.value(language).toInt()
                                                                           : values->IdLanguage());
        TConnectionFb *connection = TConnectionFb::Instance();
        connection->Connect(values->DbServer(), values->DbPath(), values->DbUser(), values->DbPassword(),
                            values->DbIsLocal());
        TAccessCheck::Install(TManagerAccessGroups::Instance());
        // Connect's outcome is read from IsOpen. No connection gives exit code 1; a login that is
        // not completed skips the window but leaves the code at 0.
        if (!connection->IsOpen()) {
            exitCode = 1;
        } else if (TFormLogin::Execute(nullptr, TFormLogin::ModeStartUp)) {
            // These three lists own the elements and values, while the stacks hold plain pointers
            // to them. They are declared outside the window's block because the forms edit the
            // values and the printing reads them after the window has gone.
            TObjectList<TCustomElement> elements;
            TObjectList<TElemAttribTypeValue> elementValues;
            TObjectList<TWeightingAttribTypeValue> weighingValues;
            // One list of values per size, so that each stack edits values of its own.
            QList<QList<TAttributeType *>> stacks(3);
            for (int size = 1; size <= 3; ++size) {
                if (parser.isSet(elementType)) {
                    auto *element = new TCustomElement;
                    element->SetIdElementType(parser.value(elementType).toInt());
                    elements.Add(element);
                    TObjectList<TElemAttribTypeValue> list;
                    TManagerElemAttribTypes::Instance()->LoadElementAttributeValues(list,
                                                                                    parser.value(elementType).toInt());
                    // Each value is taken out of the local list, which would otherwise delete it
                    // at the end of this pass. Taking index 0 until the list is empty keeps the
                    // order.
                    while (!list.IsEmpty()) {
                        TElemAttribTypeValue *value = list.ExtractAt(0);
                        elementValues.Add(value);
                        stacks[size - 1] << value;
                    }
                } else {
                    TObjectList<TWeightingAttribType> attributes;
                    TManagerWeightingTypes::Instance()->GetWeightingTypeAttributes(parser.value(weighingType).toInt(),
                                                                                   attributes);
                    for (const TWeightingAttribType *attribute : attributes) {
                        // The loaded attributes go away with this pass, so a value object of its
                        // own takes over the definition and is the one the form edits.
                        auto *value = new TWeightingAttribTypeValue;
                        value->CopyDefinition(*attribute);
                        weighingValues.Add(value);
                        stacks[size - 1] << value;
                    }
                }
            }
            // With --element-type the --series option has no effect.
            const bool isSeries = parser.isSet(weighingType) && parser.isSet(series);
            // Sizes run from 1 to 3 and indexes from 0 to 2. For a weighing type the list of
            // elements is empty, so each size gives null and neither a header panel nor a header
            // line appears.
            const auto elementOf = [&elements](int size) {
                return size - 1 < elements.Count() ? elements.At(size - 1) : nullptr;
            };
            {
                // The inner block destroys the window with its forms before the values are printed
                // and before the lists that own them are released.
                QWidget window;
                window.setWindowTitle(QStringLiteral("Attribute panel"));
                auto *layout = new QHBoxLayout(&window);
                for (int size = 1; size <= 3; ++size)
                    layout->addWidget(MakeStack(elementOf(size), isSeries, stacks.at(size - 1), size, &window));
                window.resize(1400, 600);
                window.show();
                app.exec();
            }
            // One tab-separated line per value, with the size first. For an element type, a line
            // with the element's name and its active flag as 1 or 0 comes before them. The series
            // picker has no entry in the stacks, so its text is not printed.
            for (int size = 1; size <= 3; ++size) {
                if (const TCustomElement *element = elementOf(size))
                    std::printf("%d\t%s\t%d\n", size, qPrintable(element->Name()), int(element->IsActive()));
                for (const TAttributeType *value : stacks.at(size - 1))
                    std::printf("%d\t%s\t%s\n", size, qPrintable(value->Name()),
                                qPrintable(TFormAncestorForAttribute::AttrValueOf(value).toString()));
            }
        }
    }
    // Reached after a failed load, connection or login as well. By now the window and the value
    // lists have left their scopes.
    FreeManagers();
    delete dmLang;
    FinalizeMessageCatalogue();
    return exitCode;
}
