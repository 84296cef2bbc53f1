/*
 * Binds option controls to numeric option ids and keeps the control, the bound value and the
 * selected node's record in step. A change by the user enters through a slot, passes
 * SetBindingValue and ends in NotifyChange. NodeOptions sends panel defaults, inherited values and
 * a node's own values through the same SetBindingValue, while m_loading keeps defaults and
 * inherited values from being stored in the record or marked as overrides. The radio group and
 * masked edit used as controls are defined here too.
 */
#include "views/componentlist.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/errorbox.h"
#include "options/stylesheet.h"
#include "project/project.h"
#include "project/workspace.h"

namespace zoltwin {

// ---- radio group and masked edit ---------------------------------------------

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        // The button's id is its position, so checkedId() serves directly as the item index, with
        // -1 when nothing is checked.
        m_group->addButton(b, i);
        m_buttons.push_back(b);
        layout->addWidget(b);
    }
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // A switch toggles two buttons, one off and one on; reacting only to the checked one gives
        // a single Click. Setting the index from code raises it as well.
        if (checked) emit Click();
    });
}

int TRadioGroup::ItemIndex() const { return m_group->checkedId(); }

// An index out of range, such as -1, clears the selection, and no Click follows because no button
// becomes checked.
void TRadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < Count()) {
        m_buttons[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    QAbstractButton* on = m_group->checkedButton();
    if (!on) return;
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // that one step.
    m_group->setExclusive(false);
    on->setChecked(false);
    m_group->setExclusive(true);
}

QString TRadioGroup::ItemText(int index) const {
    return index >= 0 && index < Count() ? m_buttons[static_cast<std::size_t>(index)]->text() : QString();
}

TMaskEdit::TMaskEdit(const QString& text, const QString& hint, bool character, QWidget* parent)
    : QLineEdit(text, parent) {
    setToolTip(hint);
    if (character) {
        setMaxLength(1);
    } else {
        // Limits typing to at most five digits, 0 to 99999, and allows an empty field. Text set
        // from code bypasses the validator.
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), this));
    }
    setMaximumWidth(character ? 30 : 60);
}

// ---- the binding -------------------------------------------------------------------

namespace {

enum class Kind { CheckBox, RadioGroup, MaskEdit, Edit, Other };

Kind kindOf(const QWidget* w) {
    if (qobject_cast<const QCheckBox*>(w)) return Kind::CheckBox;
    if (qobject_cast<const TRadioGroup*>(w)) return Kind::RadioGroup;
    // Must be tested before QLineEdit, its base class, or a masked edit would be taken for a plain
    // one.
    if (qobject_cast<const TMaskEdit*>(w)) return Kind::MaskEdit;
    if (qobject_cast<const QLineEdit*>(w)) return Kind::Edit;
    return Kind::Other;
}

// The integer of an edit's trimmed text.
bool editNumber(const QLineEdit* e, int& value) {
    return ParseInteger(e->text().trimmed().toStdString(), value);
}

}  // namespace

TComponentList::TComponentList(QObject* owner, const std::string& optionSetFile) : QObject(owner) {
    AttachRecords(LoadOptionSets(optionSetFile));
}

// The records may outlive this list, and their handler captures this. The namer is cleared only if
// no other object has taken its place.
TComponentList::~TComponentList() {
    if (m_records) {
        if (m_records->TokenNamer() == this) m_records->SetTokenNamer(nullptr);
        m_records->SetShownHandler(nullptr);
    }
}

void TComponentList::AttachRecords(cStyleSheets* records) {
    m_records = records;
    if (!m_records) return;
    m_records->SetTokenNamer(this);
    // Installs a handler that was set before there were any records. It is passed by value, so
    // storing it back into the same member does no harm.
    SetOnRecordShown(m_onRecordShown);
}

void TComponentList::SetOnRecordShown(RecordShown h) {
    m_onRecordShown = std::move(h);
    if (!m_records) return;
    if (m_onRecordShown) {
        m_records->SetShownHandler([this](cStyleSheet* r) {
            if (m_onRecordShown) m_onRecordShown(r);
        });
    } else {
        m_records->SetShownHandler(nullptr);
    }
}

// Takes the control's present state as the first value, before NotifyChange can be reached from
// it. The binding also remembers the page current at this moment, which ResetPage filters by, and
// the handler to run after each change.
void TComponentList::BindOptionControl(QWidget* control, int id, Handler previous) {
    int value = 0;
    switch (kindOf(control)) {
    case Kind::CheckBox: {
        auto* c = static_cast<QCheckBox*>(control);
        value = c->isChecked() ? 1 : 0;
        connect(c, &QCheckBox::toggled, this, &TComponentList::OnCheckBoxClick);
        break;
    }
    case Kind::RadioGroup: {
        auto* g = static_cast<TRadioGroup*>(control);
        value = g->ItemIndex();
        connect(g, &TRadioGroup::Click, this, &TComponentList::OnRadioGroupClick);
        break;
    }
    case Kind::MaskEdit: {
        auto* e = static_cast<TMaskEdit*>(control);
        if (!editNumber(e, value)) {
            QString t = e->text().trimmed();
            // Text that is not a number counts as the code of its first character: "&" gives 38.
            // An empty edit gives 0.
            value = t.isEmpty() ? 0 : t.at(0).unicode();
        }
        connect(e, &QLineEdit::textChanged, this, &TComponentList::OnMaskEditChange);
        break;
    }
    case Kind::Edit:
        connect(static_cast<QLineEdit*>(control), &QLineEdit::textChanged, this, &TComponentList::OnEditChange);
        break;
    case Kind::Other: break;
    }
    m_bindings.push_back({control, id, value, std::move(previous), m_page});
}

void TComponentList::showValue(Binding& b) {
    switch (kindOf(b.control)) {
    case Kind::CheckBox: static_cast<QCheckBox*>(b.control)->setChecked(b.value != 0); break;
    case Kind::RadioGroup: {
        auto* g = static_cast<TRadioGroup*>(b.control);
        // A value without a matching button leaves the selection as it was, where SetItemIndex
        // would clear it.
        if (b.value >= 0 && b.value < g->Count()) g->SetItemIndex(b.value);
        break;
    }
    case Kind::MaskEdit: {
        auto* e = static_cast<TMaskEdit*>(b.control);
        if (b.id == kContinuationCharId) {
            // Only codes 33 to 255 are shown, so a blank or control character never replaces the
            // text.
            if (b.value > 32 && b.value < 256) {
                bool enabled = e->isEnabled();
                e->setEnabled(true);
                e->setText(QString(QChar(b.value)));
                e->setEnabled(enabled);
            }
        } else {
            e->setText(QString::number(b.value));
        }
        break;
    }
    default: break;
    }
}

// Lookups that find nothing pass -1, which is ignored here, so a record may hold ids that have no
// control.
void TComponentList::SetBindingValue(int index, int value) {
    if (index < 0 || index >= static_cast<int>(m_bindings.size())) return;
    Binding& b = m_bindings[static_cast<std::size_t>(index)];
    // This check ends the echo. Loading 1 into an unticked box stores 1 and ticks it; the toggled
    // slot then calls back with 1 and returns here before going on to NotifyChange. The value must
    // therefore be stored before it is shown.
    if (b.value == value) return;
    b.value = value;
    // Defaults and inherited values arrive while loading and must not become the node's own
    // values.
    if (m_node && !Loading() && m_node->Record()) m_node->Record()->SetValue(b.id, value);
    // Showing the value raises the control's change event, which comes back
    // here with the same value and passes the change on.
    QWidget* control = b.control;
    // Handlers run inside this call, so b is not used after it.
    showValue(b);
    if (!Loading()) mark(control, m_overrideColor, m_overrideBold, m_overrideItalic);
}

int TComponentList::IndexOfControl(const QObject* control) const {
    for (std::size_t i = 0; i < m_bindings.size(); ++i)
        if (m_bindings[i].control == control) return static_cast<int>(i);
    return -1;
}

// When an id is bound more than once, the first binding is the one found.
int TComponentList::IndexOfId(int id) const {
    for (std::size_t i = 0; i < m_bindings.size(); ++i)
        if (m_bindings[i].id == id) return static_cast<int>(i);
    return -1;
}

// sender() is only meaningful inside a slot called by a signal, so the slots ask for it before
// doing anything else.
int TComponentList::senderIndex() const {
    int i = IndexOfControl(sender());
    // An error must not leave a slot; it is shown and the event dropped.
    if (i < 0 && m_errors) m_errors->ShowError("Error", "Sender Not In List");
    return i;
}

void TComponentList::OnCheckBoxClick() {
    int i = senderIndex();
    if (i < 0) return;
    SetBindingValue(i, static_cast<QCheckBox*>(m_bindings[static_cast<std::size_t>(i)].control)->isChecked() ? 1 : 0);
    NotifyChange(i);
}

void TComponentList::OnRadioGroupClick() {
    int i = senderIndex();
    if (i < 0) return;
    SetBindingValue(i, static_cast<TRadioGroup*>(m_bindings[static_cast<std::size_t>(i)].control)->ItemIndex());
    NotifyChange(i);
}

void TComponentList::OnMaskEditChange() {
    int i = senderIndex();
    if (i < 0) return;
    const Binding& b = m_bindings[static_cast<std::size_t>(i)];
    auto* e = static_cast<TMaskEdit*>(b.control);
    int value = 0;
    if (b.id == kContinuationCharId) {
        QString t = e->text();
        // An emptied edit or a blank keeps the last valid character; "*" would give 42.
        if (t.isEmpty() || t.at(0).unicode() <= 32) return;
        value = t.at(0).unicode();
    } else if (!editNumber(e, value)) {
        // Text that does not parse, as may occur halfway through typing, leaves the bound value
        // and the record untouched.
        return;
    }
    SetBindingValue(i, value);
    NotifyChange(i);
}

void TComponentList::OnEditChange() {
    int i = senderIndex();
    if (i < 0) return;
    // A plain edit has no number to offer, so its binding gets 0 and the handlers learn only that
    // the text changed.
    SetBindingValue(i, 0);
    NotifyChange(i);
}

void TComponentList::NotifyChange(int index) {
    // The handlers may rebind nothing, but copy what they need first.
    const Binding b = m_bindings[static_cast<std::size_t>(index)];
    // The general handler runs before the control's own one, so the latter already finds the
    // option change passed on.
    if (m_onOptionChanged) m_onOptionChanged(b.id, b.value);
    if (b.previous) b.previous();
}

// Loading is on for the values, so the defaults are neither stored in a record nor marked. The
// controls still raise their change events, and these reach NotifyChange.
void TComponentList::ResetValues() {
    ++m_loading;
    for (std::size_t i = 0; i < m_bindings.size(); ++i)
        SetBindingValue(static_cast<int>(i), PanelDefaultValue(m_bindings[i].id));
    --m_loading;
    SetWriteOutputTo("");
    SetCmdLineOption("");
}

void TComponentList::ResetMarks() {
    for (const Binding& b : m_bindings) {
        Kind k = kindOf(b.control);
        if (k == Kind::CheckBox || k == Kind::RadioGroup || k == Kind::MaskEdit)
            mark(b.control, m_normalColor, m_normalBold, m_normalItalic);
    }
}

// Later values overwrite earlier ones. If a base sets an option to 1 and the record sets it to 2,
// the control first takes 1 unmarked and then 2 with the override mark. The two texts are taken as
// effective values instead of being applied base by base.
void TComponentList::ApplyOptionRecord(cStyleSheet* record) {
    if (!record) return;
    std::vector<const cStyleSheet*> chain = record->Chain();
    // The bases, deepest first, while loading; then the record's own values,
    // marked unless an outer call is loading.
    ++m_loading;
    // Index 0 is left out because the record itself follows below; a chain of three applies index
    // 2, then 1.
    for (std::size_t k = chain.size(); k-- > 1;)
        for (const cStyleSheet::Pair& p : chain[k]->Values()) SetBindingValue(IndexOfId(p.first), p.second);
    --m_loading;
    for (const cStyleSheet::Pair& p : record->Values()) SetBindingValue(IndexOfId(p.first), p.second);
    SetWriteOutputTo(record->EffectiveWriteOutputTo());
    SetCmdLineOption(record->EffectiveCmdLineOption());
}

void TComponentList::NodeOptions(TProjectNode* node) {
    cStyleSheet* record = node ? node->Record() : nullptr;
    bool wasLocked = record && record->Locked();
    // The record's own values go through SetBindingValue, which calls SetValue on this same
    // record, so it is locked meanwhile. The earlier lock state is put back at the end.
    if (record) record->SetLocked(true);
    // Set before the values are applied, so nothing is written to the node selected before.
    // Without a node the panel shows defaults and edits go to no record.
    m_node = node;
    // ResetValues raises the counter too; because it counts, the inner decrement does not end the
    // outer load.
    ++m_loading;
    ResetValues();
    --m_loading;
    ResetMarks();
    ApplyOptionRecord(record);
    if (record) record->SetLocked(wasLocked);
}

// Fills one record that is reused, so the returned reference shows these values only until the
// next call.
cStyleSheet& TComponentList::CurrentValuesRecord() {
    if (!m_scratch) m_scratch = std::make_unique<cStyleSheet>(m_records);
    m_scratch->Reset();
    for (const Binding& b : m_bindings) m_scratch->AddValue(b.id, b.value);
    m_scratch->SetWriteOutputTo(m_writeOutputTo);
    m_scratch->SetCmdLineOption(m_cmdLineOption);
    return *m_scratch;
}

// Runs outside loading, so the defaults are stored in the selected node's record and marked like
// edits by the user. Options the system default does not define keep their value.
void TComponentList::ResetPage(int page) {
    cStyleSheet* defaults = m_records ? m_records->RecordAt(m_records->SystemDefault()) : nullptr;
    if (!defaults) return;
    for (std::size_t i = 0; i < m_bindings.size(); ++i) {
        const Binding& b = m_bindings[i];
        if (b.page != page) continue;
        std::int32_t value = 0;
        if (!defaults->EffectiveValue(b.id, value)) continue;
        SetBindingValue(static_cast<int>(i), value);
    }
}

void TComponentList::SetWriteOutputTo(const std::string& text) {
    // The text is stored before the handler runs, so a handler that calls back with the same text
    // ends here.
    if (text == m_writeOutputTo) return;
    m_writeOutputTo = text;
    if (m_onWriteOutputTo) m_onWriteOutputTo(text);
}

void TComponentList::SetCmdLineOption(const std::string& text) {
    if (text == m_cmdLineOption) return;
    m_cmdLineOption = text;
    if (m_onCmdLineOption) m_onCmdLineOption(text);
}

// No value means that the id is not bound, while "Unknown" means it is bound to a control without
// a usable caption. A masked edit has no caption of its own, so the hint its constructor put in
// the tool tip serves as the name.
std::optional<std::string> TComponentList::TokenBaseName(int id) const {
    int i = IndexOfId(id);
    if (i < 0) return std::nullopt;
    const QWidget* w = m_bindings[static_cast<std::size_t>(i)].control;
    switch (kindOf(w)) {
    case Kind::CheckBox: return static_cast<const QCheckBox*>(w)->text().toStdString();
    case Kind::RadioGroup: return static_cast<const TRadioGroup*>(w)->title().toStdString();
    case Kind::MaskEdit: return w->toolTip().toStdString();
    default: return std::string("Unknown");
    }
}

// ResetMarks gives controls this look back, so the sample should be a widget that carries no
// override mark.
void TComponentList::SetNormalStyle(const QWidget* from) {
    m_normalColor = from->palette().color(QPalette::Text);
    m_normalBold = from->font().bold();
    m_normalItalic = from->font().italic();
}

void TComponentList::SetOverrideStyle(const QColor& color, bool bold, bool italic) {
    m_overrideColor = color;
    m_overrideBold = bold;
    m_overrideItalic = italic;
}

void TComponentList::mark(QWidget* control, const QColor& color, bool bold, bool italic) {
    QPalette pal = control->palette();
    // Different kinds of control draw their text with different palette roles, so all three get
    // the colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(role, color);
    control->setPalette(pal);
    QFont f = control->font();
    f.setBold(bold);
    f.setItalic(italic);
    control->setFont(f);
}

}  // namespace zoltwin
