#include "remotestorage_callback_handler.h"

#include "jni/booleans.h"
#include "jni/java_string.h"

namespace nimbrel {
namespace {

// Games written before the download result carried its details declare the
// method without arguments and read them with GetUGCDetails.
constexpr ListenerMethod kDownloadWithoutDetails{"onRemoteStorageDownloadUGCResult", "()V"};

}  // namespace

void RemoteStorageCallbackHandler::onFileShareResult(JNIEnv* env, const RemoteStorageFileShareResult_t& e,
                                                     const ListenerMethod& m) {
  call(env, m, static_cast<jint>(e.m_eResult), static_cast<jlong>(e.m_hFile));
}

void RemoteStorageCallbackHandler::onDownloadUGCResult(JNIEnv* env, const RemoteStorageDownloadUGCResult_t& e,
                                                       const ListenerMethod& m) {
  if (firstDeclared(env, {m, kDownloadWithoutDetails}) == 1) {
    call(env, kDownloadWithoutDetails);
    return;
  }
  // Also when neither form is declared: the message then names the current one.
  // The VM is asked whether to go on, as the lookup of the forms may have
  // failed to get the listener's class and left that error pending; the event
  // is then dropped with the error described.
  Guard guard(env);
  guard.mayHaveThrown();
  call(env, m, static_cast<jint>(e.m_eResult), static_cast<jlong>(e.m_hFile), static_cast<jint>(e.m_nAppID),
       static_cast<jint>(e.m_nSizeInBytes), newJavaStringFromField(guard, e.m_pchFileName),
       static_cast<jlong>(e.m_ulSteamIDOwner));
}

void RemoteStorageCallbackHandler::onAppSyncedClient(JNIEnv* env, const RemoteStorageAppSyncedClient_t& e,
                                                     const ListenerMethod& m) {
  call(env, m, static_cast<jint>(e.m_nAppID), static_cast<jint>(e.m_eResult), static_cast<jint>(e.m_unNumDownloads));
}

void RemoteStorageCallbackHandler::onAppSyncedServer(JNIEnv* env, const RemoteStorageAppSyncedServer_t& e,
                                                     const ListenerMethod& m) {
  call(env, m, static_cast<jint>(e.m_nAppID), static_cast<jint>(e.m_eResult), static_cast<jint>(e.m_unNumUploads));
}

void RemoteStorageCallbackHandler::onAppSyncProgress(JNIEnv* env, const RemoteStorageAppSyncProgress_t& e,
                                                     const ListenerMethod& m) {
  Guard guard(env);
  call(env, m, newJavaStringFromField(guard, e.m_rgchCurrentFile), static_cast<jint>(e.m_nAppID),
       static_cast<jint>(e.m_uBytesTransferredThisChunk), static_cast<jdouble>(e.m_dAppPercentComplete),
       toJBoolean(e.m_bUploading));
}

void RemoteStorageCallbackHandler::onAppSyncStatusCheck(JNIEnv* env, const RemoteStorageAppSyncStatusCheck_t& e,
                                                        const ListenerMethod& m) {
  call(env, m, static_cast<jint>(e.m_nAppID), static_cast<jint>(e.m_eResult));
}

void RemoteStorageCallbackHandler::onConflictResolution(JNIEnv* env, const RemoteStorageConflictResolution_t& e,
                                                        const ListenerMethod& m) {
  call(env, m, static_cast<jint>(e.m_nAppID), static_cast<jint>(e.m_eResult));
}

}  // namespace nimbrel
