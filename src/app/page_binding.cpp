// The group and common pages as data: controls collected into the config structs and the
// structs shown in the controls. Loading blocks the controls' signals, so a load never looks
// like an edit; the handlers that must follow a load (the extension field's change handler,
// the check boxes that enable spin boxes) run explicitly.
#include "app/tfrm.h"

#include "app/font_convert.h"
#include "app/text_bridge.h"
#include "config/group_data.h"
#include "editing/format_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

int ItemIndex(const QComboBox* box, int index) {
    return index >= 0 && index < box->count() ? index : -1;
}

} // namespace

GroupData TFrm::CollectGroup() const {
    GroupData data;
    data.Ext = Bytes(Ext->text());
    // Each block's own text: the plain-text form of the memo would turn no-break spaces into
    // spaces.
    const QTextDocument* memo = Pattern->document();
    if (!memo->isEmpty()) {
        QStringList lines;
        for (QTextBlock block = memo->begin(); block.isValid(); block = block.next())
            lines << block.text();
        if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
        for (const QString& line : lines)
            data.Pattern.push_back(Bytes(line));
    }
    data.HS = HS->value();
    data.Res = Res->value();
    data.PCount = Bytes(PCount->text());
    data.FT = FT->currentIndex();
    data.DWE = DWE->value();
    data.DHE = DHE->value();
    data.PTT = PTT->currentIndex();
    data.DTE = DTE->isChecked();
    data.DFTE = DFTE->isChecked();
    data.DVE = DVE->isChecked();
    data.FS = FS->Rows();
    return data;
}

void TFrm::ShowGroup(const GroupData& data) {
    {
        const QSignalBlocker b1(Pattern), b2(HS), b3(Res), b4(PCount), b5(FT), b6(DWE), b7(DHE), b8(PTT),
            b9(DTE), b10(DFTE), b11(DVE);
        QStringList lines;
        for (const std::string& line : data.Pattern)
            lines << Ui(line);
        Pattern->setPlainText(lines.join('\n'));
        HS->setValue(data.HS);
        Res->setValue(data.Res);
        PCount->setText(Ui(data.PCount));
        FT->setCurrentIndex(ItemIndex(FT, data.FT));
        DWE->setValue(data.DWE);
        DHE->setValue(data.DHE);
        PTT->setCurrentIndex(ItemIndex(PTT, data.PTT));
        DTE->setChecked(data.DTE);
        DFTE->setChecked(data.DFTE);
        DVE->setChecked(data.DVE);
        FS->SetRows(data.FS);
    }
    // The extension field's change handler runs on a load as on typing.
    const QString ext = Ui(data.Ext);
    if (Ext->text() != ext) Ext->setText(ext);
}

CommonSettings TFrm::CollectCommon() const {
    CommonSettings s;
    s.LT = LT->currentIndex();
    s.ODS = ODS->isChecked();
    s.PSL = PSL->isChecked();
    s.RPS = RPS->isChecked();
    s.SIP = SIP->isChecked();
    s.VF = VFFont;
    s.VFCaption = Bytes(VF->text());
    s.DT = DT->value();
    s.CFGT = CFGT->isChecked();
    s.CV = CV->value();
    s.CFL = CFL->isChecked();
    s.FSV = FSV->value();
    s.PDFD = PDFD->isChecked();
    s.AP = Bytes(AP->text());
    s.MCV = Bytes(MCV->text());
    s.SNIA = SNIA->isChecked();
    s.IsE = IsE->isChecked();
    s.DFTSP = DFTSP->isChecked();
    s.DTG = DTG->isChecked();
    s.DV = DV->isChecked();
    s.MCTT = MCTT->value();
    s.MSTT = MSTT->value();
    s.ZHT = ZHT->value();
    s.VFT = VFTFont;
    s.VFTCaption = Bytes(VFT->text());
    s.AA = AA->isChecked();
    s.DCF = DCF->currentIndex();
    s.MR = MR->currentIndex();
    return s;
}

void TFrm::ShowCommon(const CommonSettings& s) {
    const bool thumbFontChanged = !(s.VFT == VFTFont);
    {
        const QSignalBlocker b1(LT), b2(ODS), b3(PSL), b4(RPS), b5(SIP), b6(DT), b7(CFGT), b8(CV), b9(CFL),
            b10(FSV), b11(PDFD), b12(AP), b13(MCV), b14(SNIA), b15(IsE), b16(DFTSP), b17(DTG), b18(DV),
            b19(MCTT), b20(MSTT), b21(ZHT), b22(AA), b23(DCF), b24(MR), b25(RE);
        LT->setCurrentIndex(ItemIndex(LT, s.LT));
        ODS->setChecked(s.ODS);
        PSL->setChecked(s.PSL);
        RPS->setChecked(s.RPS);
        SIP->setChecked(s.SIP);
        VFFont = s.VF;
        VF->setText(Ui(s.VFCaption));
        VF->setFont(ToQFont(VFFont, font()));
        DT->setValue(s.DT);
        CFGT->setChecked(s.CFGT);
        CV->setValue(s.CV);
        CFL->setChecked(s.CFL);
        FSV->setValue(s.FSV);
        PDFD->setChecked(s.PDFD);
        AP->setText(Ui(s.AP));
        MCV->setText(Ui(s.MCV));
        SNIA->setChecked(s.SNIA);
        IsE->setChecked(s.IsE);
        DFTSP->setChecked(s.DFTSP);
        DTG->setChecked(s.DTG);
        DV->setChecked(s.DV);
        MCTT->setValue(s.MCTT);
        MSTT->setValue(s.MSTT);
        ZHT->setValue(s.ZHT);
        VFTFont = s.VFT;
        VFT->setText(Ui(s.VFTCaption));
        VFT->setFont(ToQFont(VFTFont, font())); // the caption in its own font, as VF shows it
        if (thumbFontChanged) RE->setFont(ToQFont(VFTFont, RE->font()));
        AA->setChecked(s.AA);
        DCF->setCurrentIndex(ItemIndex(DCF, s.DCF));
        MR->setCurrentIndex(ItemIndex(MR, s.MR));
    }
    CFGTClick();
    CFLClick();
}
