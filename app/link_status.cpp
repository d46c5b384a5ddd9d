#include "app/link_status.h"
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <climits>

void TLinkStatus::Update(const TLinkSnapshot& link, TClock::time_point now)
{
    const std::uint64_t refusedBefore = m_any ? m_link.Refused : 0;
    const std::uint64_t acceptedBefore = m_any ? m_link.Accepted : 0;
    if (link.Refused < refusedBefore || link.Accepted < acceptedBefore) {
        m_showing = false; // the counters started again
    } else if (link.Refused > refusedBefore
        && (link.LastWasRefused || link.Refused - (m_showing ? m_refusedBefore : refusedBefore) >= kBulk)) {
        if (!m_showing) {
            m_refusedBefore = refusedBefore;
            m_bulk = false;
        }
        m_showing = true;
        m_lastRefusal = now;
        m_bulk = m_bulk || link.Refused - m_refusedBefore >= kBulk;
    } else if (m_showing && m_bulk && link.Refused > refusedBefore) {
        m_lastRefusal = now; // the flood goes on between the lesson's datagrams
    } else if ((link.Accepted > acceptedBefore && !m_bulk) || now - m_lastRefusal >= kRefusalShown) {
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
    const int count = static_cast<int>(std::min<std::uint64_t>(m_link.Refused - m_refusedBefore, INT_MAX));
    if (m_bulk) {
        QStringList sources;
        for (const TRefusalSource& source : m_link.BusiestRefused)
            sources << QStringLiteral("%1 (%2)").arg(DottedQuad(source.Address), QLocale().toString(qulonglong(source.Count)));
        return QCoreApplication::translate(
            "TLinkStatus", "ПОТОК ОТКЛОНЁННЫХ ДАТАГРАММ: %n, больше всего от %1; последняя: %2", nullptr, count)
            .arg(sources.join(QStringLiteral(", ")), why);
    }
    return QCoreApplication::translate("TLinkStatus", "Отклонено %n датаграмм от %1: %2", nullptr, count)
        .arg(DottedQuad(*m_link.LastRefusedSender), why);
}

QString TLinkStatus::LossText() const
{
    if (m_link.Lost == 0)
        return {};
    return QCoreApplication::translate("TLinkStatus", "Потеряно в системе: %1").arg(m_link.Lost);
}
