/*
 * Turns a failed save's errno or refusal into the sentence shown to the user, grouping error codes
 * that mean the same to them.
 */
#include "document/SaveFailure.h"

#include <cerrno>

namespace document {

QString saveFailureReason(int systemError) {
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空き容量が足りません。");
    case EACCES:
    case EPERM:
        return QStringLiteral("この場所に保存する権限がありません。");
    case EROFS:
        return QStringLiteral("読み取り専用のファイルシステムには保存できません。");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("保存先のフォルダーが見つかりません。");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("ファイルがほかのプログラムで使用中です。");
    // Also takes 0, which SaveFile reports when the writer failed without a system error, and
    // codes without a sentence, such as EIO or EFBIG.
    default:
        return QStringLiteral("画像を書き込めませんでした。");
    }
}

QString saveRefusalReason(SaveRefusal refusal) {
    switch (refusal) {
    case SaveRefusal::NotARegularFile:
        return QStringLiteral("保存先が通常のファイルではありません。");
    case SaveRefusal::WriteProtected:
        return QStringLiteral("このファイルへの書き込みは許可されていません。");
    }
    // Reached only by a value outside the enumerators; 0 selects the general sentence.
    return saveFailureReason(0);
}

} // namespace document
