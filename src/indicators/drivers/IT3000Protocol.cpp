/*
 * Chooses the command for the driver's next request and turns the received bytes into its weight
 * fields. Parse cuts the answers out of the buffer and hands each to ReadAnswer, which interprets
 * it by the driver's PendingRequest and sets that back to rkRead once a command is answered.
 */
#include "IT3000Protocol.h"

QByteArray TIT3000Protocol::Request(const TTransmission &driver, TRequestKind kind) const
{
    switch (kind) {
    case TRequestKind::rkZero:
        return "<SZ>";
    case TRequestKind::rkTare:
        return driver.TareValue > 0 ? "<TC>" : "<TA>";
    case TRequestKind::rkAlibi:
        return "<RN>";
    case TRequestKind::rkRead:
        break;
    }
    return "<RM>";
}

bool TIT3000Protocol::Parse(TTransmission &driver, QByteArray &buffer, const std::function<bool()> &frameDone)
{
    bool consumed = false;
    for (;;) {
        const qsizetype start = buffer.indexOf('<');
        if (start < 0) {
            buffer.clear();
            return consumed;
        }
        buffer.remove(0, start);
        const qsizetype end = buffer.indexOf("\r\n", 1);
        if (end < 0 && buffer.size() <= kLongestAnswer)
            return consumed; // the rest is on its way
        // The index of the CR is 0-based, so 131 is the last one accepted. Dropping just the "<"
        // lets a later "<" in the same bytes begin an answer.
        if (end < 0 || end + 1 > kLongestAnswer) {
            buffer.remove(0, 1); // no CR LF within reach: this "<" began no answer
            continue;
        }
        const QByteArray answer = buffer.left(end + 2);
        buffer.remove(0, end + 2);
        // The size includes CR LF: "<>" is skipped and acknowledges nothing, "<1>" is read.
        if (answer.size() <= 4)
            continue;
        ReadAnswer(driver, answer);
        consumed = true;
        if (!frameDone())
            return consumed;
    }
}

void TIT3000Protocol::ReadAnswer(TTransmission &driver, const QByteArray &answer)
{
    if (driver.PendingRequest == TRequestKind::rkZero || driver.PendingRequest == TRequestKind::rkTare) {
        driver.PendingRequest = TRequestKind::rkRead;
        return;
    }
    // Tested before the length, since this answer may be too short for the weight fields.
    if (answer.startsWith("<12>")) {
        driver.IsOutOfRange = true;
        driver.IsWeightValid = false;
        driver.ClearValues();
        return;
    }
    double gross = 0;
    double tare = 0;
    double net = 0;
    // An answer too short for the net field (before its CR LF) has no readable values.
    if (answer.size() < kNetEnd + 2 || !TTransmission::ConvertValue(TTransmission::Field(answer, 24, 8), gross) ||
        !TTransmission::ConvertValue(TTransmission::Field(answer, 32, 8), tare) ||
        !TTransmission::ConvertValue(TTransmission::Field(answer, 40, 8), net)) {
        driver.IsWeightValid = false;
        return;
    }
    // Cleared with each weight read, so a number stays only when this answer supplies it.
    driver.AlibiNbr = 0;
    driver.GrossValue = gross;
    driver.NetValue = net;
    driver.TareValue = tare;
    driver.IsOutOfRange = false;
    driver.IsWeightValid = true;
    // Index 3 is position 4, as Field counts from 1.
    if (answer[3] == '1') {
        driver.IsStable = false;
        return;
    }
    driver.IsStable = true;
    if (driver.PendingRequest == TRequestKind::rkAlibi) {
        // The number is taken only at rest; in motion the request is not repeated.
        driver.PendingRequest = TRequestKind::rkRead;
        bool ok = false;
        const int number = TTransmission::TrimBytes(TTransmission::Field(answer, 19, 4)).toInt(&ok);
        if (ok)
            driver.AlibiNbr = number;
    }
}
