/*
 * Builds the text requests and reads their answers into the driver's fields; the pending request
 * decides how an answer is checked, and ReadState which register a read asks for. Parse moves
 * ReadState on after a good reading, so the next Request asks for another value: gross leads to
 * net, net to tare, and tare back to the displayed weight. Outside motion, the value not read is
 * derived from the stored ones.
 */
#include "RinstrumR420Protocol.h"

QByteArray TRinstrumR420Protocol::Request(const TTransmission &driver, TRequestKind kind)
{
    // The hexadecimal prefix needs upper case once it contains a letter: address 10 gives 42, sent
    // as "2A".
    const QByteArray prefix = QByteArray::number(driver.Address + 32, 16).toUpper().rightJustified(2, '0');
    switch (kind) {
    case TRequestKind::rkZero:
        return prefix + "120008:0B;";
    case TRequestKind::rkTare:
        ReadState = driver.TareValue > 0 ? 2 : 1;
        return prefix + "120008:0C;";
    case TRequestKind::rkAlibi:
        return prefix + "120008:0E;";
    case TRequestKind::rkRead:
        break;
    }
    switch (ReadState) {
    case 1:
        return prefix + "050027;";
    case 2:
        return prefix + "050028;";
    default:
        return prefix + "050026;";
    }
}

bool TRinstrumR420Protocol::Parse(TTransmission &driver, const QByteArray &buffer)
{
    switch (driver.PendingRequest) {
    case TRequestKind::rkZero:
    case TRequestKind::rkTare:
        // A command's answer is recognised by its length alone; accepting it returns the driver to
        // reading.
        if (buffer.size() != 15)
            return false;
        driver.PendingRequest = TRequestKind::rkRead;
        return true;
    case TRequestKind::rkAlibi: {
        if ((buffer.size() != 73 && buffer.size() != 75) || TTransmission::Field(buffer, 3, 11) != "120008:0000")
            return false;
        bool ok = false;
        const int number = TTransmission::TrimBytes(TTransmission::Field(buffer, 16, 9)).toInt(&ok);
        if (ok)
            driver.AlibiNbr = number;
        driver.PendingRequest = TRequestKind::rkRead;
        return true;
    }
    case TRequestKind::rkRead:
        break;
    }
    // The tare answer has its own exact length and no status letter is read from it, so it must be
    // handled before the weight path, which takes the status from index 20.
    if (ReadState == 2) {
        if (buffer.size() != 21)
            return false;
        driver.AlibiNbr = 0;
        double value = 0;
        if (ReadingValue(buffer, value)) {
            driver.IsWeightValid = true;
            driver.TareValue = value;
            driver.GrossValue = driver.TareValue + driver.NetValue;
            // Moves on only after a successful conversion; otherwise the next read asks for the
            // tare again.
            ReadState = 3;
        } else {
            driver.IsWeightValid = false;
        }
        return true;
    }
    if (buffer.size() < 23)
        return false;
    return ParseWeight(driver, buffer);
}

bool TRinstrumR420Protocol::ParseWeight(TTransmission &driver, const QByteArray &buffer)
{
    driver.AlibiNbr = 0;
    const char status = buffer[20];
    // The answer counts as taken although no value is read, and ReadState stays, so the same
    // register is asked for again.
    if (!TakeStatus(driver, status))
        return true;
    double value = 0;
    if (!ReadingValue(buffer, value)) {
        driver.IsWeightValid = false;
        return true;
    }
    driver.IsWeightValid = true;
    const qint64 now = driver.MillisecondsSinceStart();
    if (status == 'M') {
        driver.IsStable = false;
        // "M" does not tell net from gross, so the register asked for decides. Nothing is derived
        // here: the other weight keeps its earlier value.
        if (ReadState == 1) {
            driver.NetValue = value;
            ReadState = 2;
        } else {
            driver.GrossValue = value;
            ReadState = 1;
        }
        // A weight in motion is a change too: the reading after the motion is not stable at once.
        Tracker.Update(driver.GrossValue, driver.NetValue, now);
        return true;
    }
    // Judged from the tracker as it stood before this reading.
    driver.IsStable = Tracker.IsStableAt(now, TTransmission::kStableAfterMs);
    if (status == 'N') {
        driver.NetValue = value;
        // With a stored tare of 2.5, a net of 10 gives a gross of 12.5.
        driver.GrossValue = driver.TareValue + driver.NetValue;
        ReadState = 2;
    } else { // "G"
        driver.GrossValue = value;
        driver.NetValue = driver.GrossValue - driver.TareValue;
        ReadState = 1;
    }
    Tracker.Update(driver.GrossValue, driver.NetValue, now);
    return true;
}

bool TRinstrumR420Protocol::ReadingValue(const QByteArray &answer, double &value)
{
    if (answer.size() < 16 || answer[8] != ':')
        return false;
    return TTransmission::ConvertSignedValue(TTransmission::Field(answer, 10), TTransmission::Field(answer, 11, 6),
                                             value);
}

bool TRinstrumR420Protocol::TakeStatus(TTransmission &driver, char status)
{
    switch (status) {
    case 'O':
    case 'U':
        driver.IsOutOfRange = true; // the values and the other flags stay
        return false;
    case 'E':
        driver.IsWeightValid = false;
        driver.IsOutOfRange = true;
        return false;
    case 'M':
    case 'N':
    case 'G':
        driver.IsOutOfRange = false;
        return true;
    default:
        driver.IsWeightValid = false; // no status the indicator sends: the reading was damaged
        return false;
    }
}
