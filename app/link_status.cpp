#include "app/link_status.h"
#include <QCoreApplication>

void TLinkStatus::Update(const TLinkSnapshot& link, TClock::time_point now)
{
    const std::uint64_t refusedBefore = m_any ? m_link.Refused : 0;
    const std::uint64_t acceptedBefore = m_any ? m_link.Accepted : 0;
    if (link.Refused < refusedBefore || link.Accepted < acceptedBefore) {
        m_showing = false; // the counters started again
    } else if (link.Refused > refusedBefore && link.LastWasRefused) {
        if (!m_showing)
            m_refusedBefore = refusedBefore;
        m_showing = true;
        m_lastRefusal = now;
    } else if (link.Accepted > acceptedBefore || now - m_lastRefusal >= kRefusalShown) {
        m_showing = false; // an accepted one came after the refusals
    }
    m_link = link;
    m_any = true;
}

QString TLinkStatus::ServiceText() const
{
    if (m_link.ServicePort == 0)
        return QCoreApplication::translate("TLinkStatus", "Сервис остановлен");
    return QCoreApplication::translate("TLinkStatus", "Порт сервиса: %1").arg(m_link.ServicePort);
}

QString TLinkStatus::PeerText() const
{
    if (!m_link.Peer)
        return QCoreApplication::translate("TLinkStatus", "Host не найден");
    return QStringLiteral("Host: %1").arg(DottedQuad(*m_link.Peer));
}

QString TLinkStatus::RefusalText() const
{
    if (!m_showing || !m_link.LastRefusedSender)
        return {};
    QString why;
    switch (m_link.LastReason) {
    case TRefusalReason::Sender:
        why = m_link.Peer ? QCoreApplication::translate("TLinkStatus", "Host в net.cfg указывает на %1")
                                .arg(DottedQuad(*m_link.Peer))
                          : QCoreApplication::translate("TLinkStatus", "Host не найден");
        break;
    case TRefusalReason::Unsigned:
        why = QCoreApplication::translate("TLinkStatus", "нет подписи учителя");
        break;
    case TRefusalReason::BadSignature:
        why = QCoreApplication::translate("TLinkStatus", "подпись не учителя или датаграмма изменена");
        break;
    case TRefusalReason::Replayed:
        why = QCoreApplication::translate("TLinkStatus", "повтор уже принятой датаграммы");
        break;
    case TRefusalReason::TooOld:
        why = QCoreApplication::translate("TLinkStatus", "слишком старая датаграмма");
        break;
    case TRefusalReason::Late:
        why = QCoreApplication::translate("TLinkStatus", "пришла после своего ключа подписи");
        break;
    case TRefusalReason::Overflow:
        why = QCoreApplication::translate("TLinkStatus", "слишком много датаграмм ждут ключа подписи");
        break;
    }
    return QCoreApplication::translate(
        "TLinkStatus", "Отклонено %n датаграмм от %1: %2", nullptr, int(m_link.Refused - m_refusedBefore))
        .arg(DottedQuad(*m_link.LastRefusedSender), why);
}
